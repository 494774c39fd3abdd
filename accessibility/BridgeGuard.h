#pragma once

#include <QDBusError>
#include <QDBusVirtualObject>
#include <QHash>
#include <QPointer>
#include <QString>
#include <QStringList>

class QDBusConnection;
class QDBusMessage;

namespace tavrolin {

// Stands between the accessibility bus and Qt's own AT-SPI bridge, which
// answers every accessible object of the game. Qt's bridge (the releases
// named in QtDifferences.h) crashes on calls that any process on the bus
// can send, and loops on ranges: it reads arguments a call does not carry
// (org.freedesktop.DBus.Properties.GetAll, any call short of its
// signature), edits a text through the value of an object that offers no
// editable text, asks for one character rectangle per offset of a range
// however far beyond the text, and cannot send its answer to
// GetBoundedRanges. This guard takes the bridge's place on the bus.
//
// One rule decides what it refuses: a call must name an object the game
// has, an interface and method that object offers, with the very signature
// the bridge introspects for it (a property Get of a property it lists, a
// Set of one it lists as writable), and AT-SPI's enumerations within their
// range. It answers a few calls itself (see ownAnswers in the source) and
// hands the bridge every other. A refusal is a D-Bus error, where the
// bridge would print a warning if it did not crash.
//
// It logs to "tavrolin.bridgeguard": once, at info level, when it stands in
// front of the bridge, and a warning where a bridge was to be guarded and
// it cannot find it as it knows it.
class BridgeGuard : public QDBusVirtualObject {
    Q_OBJECT

public:
    // Takes the bridge's place as soon as, and whenever, it is on the bus.
    // Safe to call again.
    static void install();

    QString introspect(const QString& path) const override;
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override;

    // Each interface an object offers: the in-signature of each of its
    // methods, the names of its properties and of those that can be set.
    struct Offered {
        QHash<QString, QHash<QString, QString>> methods;
        QHash<QString, QStringList> properties;
        QHash<QString, QStringList> settable;
    };

private:
    explicit BridgeGuard(QDBusVirtualObject* bridge);

    // A copy: answering a call may ask the bridge again, which adds to the cache.
    Offered offeredAt(const QString& path) const;
    // Why the call is refused, or NoError.
    static QDBusError::ErrorType faultOf(const QDBusMessage& message, const Offered& offered);

    static void takeBridgesPlace();
    // Whether the path names an object of the game the bridge can answer.
    static bool served(const QString& path);
    bool answerGetAll(const QDBusMessage& message, const QDBusConnection& connection);
    bool answerRangeExtents(const QDBusMessage& message, const QDBusConnection& connection);
    bool answerNoRanges(const QDBusMessage& message, const QDBusConnection& connection);
    bool answerNoScrolling(const QDBusMessage& message, const QDBusConnection& connection);

    QPointer<QDBusVirtualObject> bridge_;
    // By introspection text: an object's interfaces are one of a few sets.
    mutable QHash<QString, Offered> offered_;
};

}  // namespace tavrolin
