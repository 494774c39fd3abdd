/*
 * Sends a sentence to Qt as a polite announcement event on the source object, or does nothing
 * where the build has no such event.
 */
#include "Announcements.h"

#include <QAccessible>
#include <QString>

namespace tavrolin {

namespace announcements {

#if TAVROLIN_QT_ANNOUNCEMENTS
void announce(QObject* source, const QString& message) {
    QAccessibleAnnouncementEvent event(source, message);
    event.setPoliteness(QAccessible::AnnouncementPoliteness::Polite);
    QAccessible::updateAccessibility(&event);
}
#else
void announce(QObject*, const QString&) {}
#endif

}  // namespace announcements

}  // namespace tavrolin
