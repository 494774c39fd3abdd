#include "BridgeGuard.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusVariant>
#include <QVariantMap>
#include <QXmlStreamReader>

#include <algorithm>
#include <limits>

namespace {

const QString ObjectsPath = QStringLiteral("/org/a11y/atspi/accessible");
const QString RootPath = QStringLiteral("/org/a11y/atspi/accessible/root");
const QString Introspectable = QStringLiteral("org.freedesktop.DBus.Introspectable");
const QString Properties = QStringLiteral("org.freedesktop.DBus.Properties");
const QString TextInterface = QStringLiteral("org.a11y.atspi.Text");
// The name Qt's bridge gives its connection to the accessibility bus.
const QString BridgeConnection = QStringLiteral("a11y");
// How long the guard waits for the bridge's answer to its own question,
// which the bridge answers in the same thread without the bus.
constexpr int OwnCallTimeoutMs = 1000;

constexpr uint LastCoordinateType = 2;
constexpr uint LastGranularity = 4;  // a paragraph

// Which argument of a method gives its coordinate type, or -1.
int coordinateTypeArgument(const QString& interface, const QString& member) {
    static const QHash<QString, int> component{{QStringLiteral("Contains"), 2},
                                               {QStringLiteral("GetAccessibleAtPoint"), 2},
                                               {QStringLiteral("GetExtents"), 0},
                                               {QStringLiteral("GetPosition"), 0}};
    static const QHash<QString, int> text{{QStringLiteral("GetCharacterExtents"), 1},
                                          {QStringLiteral("GetRangeExtents"), 2},
                                          {QStringLiteral("GetOffsetAtPoint"), 2}};
    if (interface == QLatin1String("org.a11y.atspi.Component")) return component.value(member, -1);
    if (interface == TextInterface) return text.value(member, -1);
    return -1;
}

// One entry of GetBoundedRanges' answer, a(iisv).
struct TextRange {
    int start = 0;
    int end = 0;
    QString text;
    QDBusVariant attributes;
};

QDBusArgument& operator<<(QDBusArgument& argument, const TextRange& range) {
    argument.beginStructure();
    argument << range.start << range.end << range.text << range.attributes;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, TextRange& range) {
    argument.beginStructure();
    argument >> range.start >> range.end >> range.text >> range.attributes;
    argument.endStructure();
    return argument;
}

bool reply(const QDBusConnection& connection, const QDBusMessage& message, const QList<QVariant>& answer) {
    connection.send(message.createReply(answer));
    return true;
}

bool refuse(const QDBusConnection& connection, const QDBusMessage& message, QDBusError::ErrorType type) {
    connection.send(message.createErrorReply(
        type, QStringLiteral("%1.%2 with (%3) is not served here")
                  .arg(message.interface(), message.member(), message.signature())));
    return true;
}

// The bridge's answer to a call of our own, made to the game itself.
QDBusMessage askBridge(const QDBusConnection& connection, const QString& path, const QString& interface,
                       const QString& member, const QList<QVariant>& arguments) {
    QDBusMessage call = QDBusMessage::createMethodCall(connection.baseService(), path, interface, member);
    call.setArguments(arguments);
    return connection.call(call, QDBus::Block, OwnCallTimeoutMs);
}

class Activation : public QAccessible::ActivationObserver {
public:
    explicit Activation(void (*onActive)()) : onActive_(onActive) {}
    void accessibilityActiveChanged(bool active) override {
        // The bridge goes on the bus right after it tells it is active.
        if (active && QCoreApplication::instance() != nullptr) {
            QMetaObject::invokeMethod(QCoreApplication::instance(), onActive_, Qt::QueuedConnection);
        }
    }

private:
    void (*onActive_)();
};

}  // namespace

Q_DECLARE_METATYPE(TextRange)

BridgeGuard::BridgeGuard(QDBusVirtualObject* bridge) : QDBusVirtualObject(bridge), bridge_(bridge) {}

void BridgeGuard::install() {
    // Observes for the program's whole life and is never removed: at exit,
    // Qt's list of observers may be gone before a static observer could
    // leave it.
    static Activation* activation = nullptr;
    if (activation == nullptr) {
        activation = new Activation(takeBridgesPlace);
        qDBusRegisterMetaType<TextRange>();
        qDBusRegisterMetaType<QList<TextRange>>();
        QAccessible::installActivationObserver(activation);
    }
    takeBridgesPlace();
}

void BridgeGuard::takeBridgesPlace() {
    QDBusConnection bus(BridgeConnection);
    if (!bus.isConnected()) return;
    QObject* there = bus.objectRegisteredAt(ObjectsPath);
    if (there == nullptr || qobject_cast<BridgeGuard*>(there) != nullptr) return;
    auto* bridge = qobject_cast<QDBusVirtualObject*>(there);
    if (bridge == nullptr) return;
    bus.unregisterObject(ObjectsPath);
    auto* guard = new BridgeGuard(bridge);
    if (!bus.registerVirtualObject(ObjectsPath, guard, QDBusConnection::SubPath)) {
        delete guard;
        bus.registerVirtualObject(ObjectsPath, bridge, QDBusConnection::SubPath);
    }
}

bool BridgeGuard::served(const QString& path) {
    if (path == RootPath) return true;
    // The bridge names each object by its unique id, which Qt takes from
    // the upper half of the unsigned range; it warns of any other name.
    const QString prefix = ObjectsPath + QLatin1Char('/');
    if (!path.startsWith(prefix)) return false;
    bool number = false;
    const uint id = QStringView(path).mid(prefix.size()).toUInt(&number);
    if (!number || id <= static_cast<uint>(std::numeric_limits<int>::max())) return false;
    QAccessibleInterface* object = QAccessible::accessibleInterface(id);
    return object != nullptr && object->isValid();
}

QString BridgeGuard::introspect(const QString& path) const {
    return bridge_ && served(path) ? bridge_->introspect(path) : QString();
}

BridgeGuard::Offered BridgeGuard::offeredAt(const QString& path) const {
    const QString xml = introspect(path);
    auto known = offered_.constFind(xml);
    if (known != offered_.constEnd()) return *known;
    Offered offered;
    QXmlStreamReader reader(QStringLiteral("<node>") + xml + QStringLiteral("</node>"));
    QString interface;
    QString method;
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement) continue;
        const QString name = reader.attributes().value(QStringLiteral("name")).toString();
        if (reader.name() == QLatin1String("interface")) {
            interface = name;
            offered.methods[interface];
            method.clear();
        } else if (reader.name() == QLatin1String("method")) {
            method = name;
            offered.methods[interface][method] = 0;
        } else if (reader.name() == QLatin1String("property")) {
            offered.properties[interface].append(name);
            if (reader.attributes().value(QStringLiteral("access")) == QLatin1String("readwrite")) {
                offered.settable[interface].append(name);
            }
            method.clear();
        } else if (reader.name() == QLatin1String("arg") && !method.isEmpty() &&
                   reader.attributes().value(QStringLiteral("direction")) != QLatin1String("out")) {
            ++offered.methods[interface][method];
        }
    }
    return *offered_.insert(xml, offered);
}

bool BridgeGuard::handleMessage(const QDBusMessage& message, const QDBusConnection& connection) {
    if (!bridge_) return false;
    const QString interface = message.interface();
    const QString member = message.member();
    const qsizetype carried = message.arguments().size();

    if (!served(message.path())) {
        // Qt introspects an object that is not there as an empty node.
        if (interface == Introspectable) return false;
        return refuse(connection, message, QDBusError::UnknownObject);
    }

    if (interface == Properties) {
        // The bridge reads an interface and a property name from any call
        // here, and a value from a Set, and answers a Get or Set by the
        // method named after the property, which may read more.
        if (member == QLatin1String("GetAll")) {
            if (carried != 1) return refuse(connection, message, QDBusError::InvalidArgs);
            return answerGetAll(message, connection);
        }
        const bool get = member == QLatin1String("Get");
        if (!get && member != QLatin1String("Set")) {
            return refuse(connection, message, QDBusError::UnknownMethod);
        }
        if (carried != (get ? 2 : 3)) return refuse(connection, message, QDBusError::InvalidArgs);
        const Offered offered = offeredAt(message.path());
        const QString of = message.arguments().at(0).toString();
        if (!offered.methods.contains(of)) return refuse(connection, message, QDBusError::UnknownInterface);
        const QString property = message.arguments().at(1).toString();
        if (!(get ? offered.properties : offered.settable).value(of).contains(property)) {
            return refuse(connection, message, QDBusError::UnknownProperty);
        }
        return bridge_->handleMessage(message, connection);
    }
    if (!interface.startsWith(QLatin1String("org.a11y.atspi."))) {
        return bridge_->handleMessage(message, connection);
    }

    const Offered offered = offeredAt(message.path());
    const auto methods = offered.methods.constFind(interface);
    if (methods == offered.methods.constEnd()) {
        return refuse(connection, message, QDBusError::UnknownInterface);
    }
    const auto method = methods->constFind(member);
    if (method == methods->constEnd()) {
        // Beyond what it introspects, the bridge answers each property's
        // getter as a method, which reads no arguments, and lists an
        // object's interfaces; of any other name, it warns.
        const bool getter = member.startsWith(QLatin1String("Get")) &&
                            offered.properties.value(interface).contains(member.mid(3));
        if (!getter && member != QLatin1String("GetInterfaces")) {
            return refuse(connection, message, QDBusError::UnknownMethod);
        }
        return bridge_->handleMessage(message, connection);
    }
    if (carried < *method) return refuse(connection, message, QDBusError::InvalidArgs);
    // Screen, window or parent: Qt 6.8's bridge declines any other with a
    // warning, Qt 6.4's takes it for the screen.
    const int coordinates = coordinateTypeArgument(interface, member);
    if (coordinates >= 0 && message.arguments().at(coordinates).toUInt() > LastCoordinateType) {
        return refuse(connection, message, QDBusError::InvalidArgs);
    }

    // Qt 6.8's bridge warns of a granularity past a paragraph, and of every
    // scroll to a substring, which the game's fields, never scrolled, need not.
    if (interface == TextInterface && member == QLatin1String("GetStringAtOffset") &&
        message.arguments().at(1).toUInt() > LastGranularity) {
        return refuse(connection, message, QDBusError::InvalidArgs);
    }
    if (interface == TextInterface && member == QLatin1String("ScrollSubstringTo")) {
        return refuse(connection, message, QDBusError::NotSupported);
    }
    if (interface == TextInterface && member == QLatin1String("GetRangeExtents")) {
        return answerRangeExtents(message, connection);
    }
    if (interface == TextInterface && member == QLatin1String("GetBoundedRanges")) {
        // The bridge finds none either, but cannot send that answer.
        return reply(connection, message, {QVariant::fromValue(QList<TextRange>())});
    }
    return bridge_->handleMessage(message, connection);
}

bool BridgeGuard::answerGetAll(const QDBusMessage& message, const QDBusConnection& connection) const {
    const QString interface = message.arguments().at(0).toString();
    const Offered offered = offeredAt(message.path());
    if (!offered.methods.contains(interface)) {
        return refuse(connection, message, QDBusError::UnknownInterface);
    }
    QVariantMap all;
    for (const QString& property : offered.properties.value(interface)) {
        const QDBusMessage answer =
            askBridge(connection, message.path(), Properties, QStringLiteral("Get"), {interface, property});
        if (answer.type() == QDBusMessage::ReplyMessage && answer.arguments().size() == 1) {
            all.insert(property, qvariant_cast<QDBusVariant>(answer.arguments().at(0)).variant());
        }
    }
    return reply(connection, message, {all});
}

bool BridgeGuard::answerRangeExtents(const QDBusMessage& message, const QDBusConnection& connection) {
    // The bridge unites the rectangles of every offset from the start to the
    // end: only offsets inside the text are passed on to it.
    const QDBusMessage count = askBridge(connection, message.path(), Properties, QStringLiteral("Get"),
                                         {TextInterface, QStringLiteral("CharacterCount")});
    if (count.type() != QDBusMessage::ReplyMessage || count.arguments().size() != 1) {
        return refuse(connection, message, QDBusError::Failed);
    }
    const int length = qvariant_cast<QDBusVariant>(count.arguments().at(0)).variant().toInt();
    const QList<QVariant> asked = message.arguments();
    const int start = asked.at(0).toInt();
    const int end = asked.at(1).toInt();
    const bool inside = start >= 0 && start <= length && end >= -1 && end <= length;
    if (inside) return bridge_->handleMessage(message, connection);
    const QDBusMessage answer = askBridge(
        connection, message.path(), TextInterface, message.member(),
        {std::clamp(start, 0, length), end == -1 ? length : std::clamp(end, 0, length), asked.at(2)});
    if (answer.type() != QDBusMessage::ReplyMessage) return refuse(connection, message, QDBusError::Failed);
    return reply(connection, message, answer.arguments());
}
