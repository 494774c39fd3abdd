#pragma once

namespace tavrolin {

// How long an end-to-end test waits for what it expects before it fails: for
// a window to appear, a program to start or end, a screen to show a change.
// Every wait ends as soon as what it waits for holds, so only a failure
// takes this long; long enough for a machine loaded many times over.
inline constexpr int PatienceMs = 60000;

}  // namespace tavrolin
