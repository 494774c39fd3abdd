#pragma once

#include <QDBusVirtualObject>
#include <QHash>
#include <QPointer>
#include <QString>

class QDBusConnection;
class QDBusMessage;

// Stands between the accessibility bus and Qt's own AT-SPI bridge, which
// answers every accessible object of the game. Qt's bridge (seen in Qt 6.4
// and 6.8) crashes on calls that any process on the bus can send, and loops
// on ranges: it reads arguments a call does not carry
// (org.freedesktop.DBus.Properties.GetAll, any call short of its
// signature), edits a text through the value of an object that offers no
// editable text, asks for one character rectangle per offset of a range
// however far beyond the text, and cannot send its answer to
// GetBoundedRanges. This guard takes the bridge's place on the bus and hands
// it every call it can serve; it answers the others itself: GetAll with
// the bridge's own answers to Get, a range beyond the text with the
// bridge's answer for the part inside it, no text ranges in a rectangle, and
// an error for a call short of its arguments, to a method, property or
// interface the object does not offer, or to a path that names no object
// (of all of which the bridge would print a warning, if it did not crash). What Qt's bridge introspects of an object is what
// the guard holds it to.
class BridgeGuard : public QDBusVirtualObject {
    Q_OBJECT

public:
    // Takes the bridge's place as soon as, and whenever, it is on the bus.
    // Safe to call again.
    static void install();

    QString introspect(const QString& path) const override;
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override;

private:
    explicit BridgeGuard(QDBusVirtualObject* bridge);

    // Each interface an object offers, with the number of arguments each
    // of its methods takes, the names of its properties and of those that
    // can be set.
    struct Offered {
        QHash<QString, QHash<QString, int>> methods;
        QHash<QString, QStringList> properties;
        QHash<QString, QStringList> settable;
    };
    // A copy: answering a call may ask the bridge again, which adds to the cache.
    Offered offeredAt(const QString& path) const;

    static void takeBridgesPlace();
    // Whether the path names an object of the game the bridge can answer.
    static bool served(const QString& path);
    bool answerGetAll(const QDBusMessage& message, const QDBusConnection& connection) const;
    bool answerRangeExtents(const QDBusMessage& message, const QDBusConnection& connection);

    QPointer<QDBusVirtualObject> bridge_;
    // By introspection text: an object's interfaces are one of a few sets.
    mutable QHash<QString, Offered> offered_;
};
