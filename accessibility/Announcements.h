#pragma once

#include "QtDifferences.h"

class QObject;
class QString;

namespace tavrolin {

// Sentences spoken by the screen reader without a change of focus, where Qt
// has them; built with an older Qt, the game announces nothing and makes no
// sentences.

namespace announcements {

inline constexpr bool Available = qtdifferences::Announcements;

// Politely, after whatever is being said, from the object's interface.
void announce(QObject* source, const QString& message);

}  // namespace announcements

}  // namespace tavrolin
