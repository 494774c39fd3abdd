#pragma once

#include <QtGlobal>

class QObject;
class QString;

// Sentences spoken by the screen reader without a change of focus. Qt has
// them from 6.8; built with an older Qt, the game announces nothing and
// makes no sentences. The one place where the version is asked.
#define TAVROLIN_ANNOUNCEMENTS (QT_VERSION >= QT_VERSION_CHECK(6, 8, 0))

namespace announcements {

inline constexpr bool Available = TAVROLIN_ANNOUNCEMENTS;

// Politely, after whatever is being said, from the object's interface.
void announce(QObject* source, const QString& message);

}  // namespace announcements
