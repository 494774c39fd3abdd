#include "BridgeGuard.h"

#include "QtDifferences.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusVariant>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QVariantMap>
#include <QXmlStreamReader>

#include <algorithm>
#include <limits>

namespace tavrolin {

// Silent unless asked for (QT_LOGGING_RULES="tavrolin.bridgeguard.info=true"),
// but for a warning.
Q_LOGGING_CATEGORY(lcBridgeGuard, "tavrolin.bridgeguard", QtWarningMsg)

namespace {

const QString ObjectsPath = QStringLiteral("/org/a11y/atspi/accessible");
const QString RootPath = QStringLiteral("/org/a11y/atspi/accessible/root");
const QString Introspectable = QStringLiteral("org.freedesktop.DBus.Introspectable");
const QString Properties = QStringLiteral("org.freedesktop.DBus.Properties");
const QString TextInterface = QStringLiteral("org.a11y.atspi.Text");
const QString ComponentInterface = QStringLiteral("org.a11y.atspi.Component");
// How long the guard waits for the bridge's answer to its own question,
// which the bridge answers in the same thread without the bus.
constexpr int OwnCallTimeoutMs = 1000;

// What every object offers besides what the bridge introspects: QtDBus
// answers Introspect from the guard's introspect(), the bridge answers the
// properties through its own methods.
const QHash<QString, QHash<QString, QString>>& standardInterfaces() {
    static const QHash<QString, QHash<QString, QString>> standard{
        {Introspectable, {{QStringLiteral("Introspect"), QString()}}},
        {Properties,
         {{QStringLiteral("Get"), QStringLiteral("ss")},
          {QStringLiteral("Set"), QStringLiteral("ssv")},
          {QStringLiteral("GetAll"), QStringLiteral("s")}}},
    };
    return standard;
}

// An argument of an AT-SPI enumeration and its last value: a coordinate type
// (screen, window or parent) or a granularity (up to a paragraph).
struct Bounded {
    QString interface;
    QString member;
    int argument;
    uint last;
};
constexpr uint LastCoordinateType = 2;
constexpr uint LastGranularity = 4;
const QList<Bounded>& boundedArguments() {
    static const QList<Bounded> bounded{
        {ComponentInterface, QStringLiteral("Contains"), 2, LastCoordinateType},
        {ComponentInterface, QStringLiteral("GetAccessibleAtPoint"), 2, LastCoordinateType},
        {ComponentInterface, QStringLiteral("GetExtents"), 0, LastCoordinateType},
        {ComponentInterface, QStringLiteral("GetPosition"), 0, LastCoordinateType},
        {TextInterface, QStringLiteral("GetCharacterExtents"), 1, LastCoordinateType},
        {TextInterface, QStringLiteral("GetRangeExtents"), 2, LastCoordinateType},
        {TextInterface, QStringLiteral("GetOffsetAtPoint"), 2, LastCoordinateType},
        {TextInterface, QStringLiteral("GetStringAtOffset"), 1, LastGranularity},
    };
    return bounded;
}

// The calls the guard answers itself, each checked by the rule first.
using OwnAnswer = bool (BridgeGuard::*)(const QDBusMessage&, const QDBusConnection&);
struct Call {
    QString interface;
    QString member;
    bool operator==(const Call&) const = default;
};
size_t qHash(const Call& call, size_t seed = 0) {
    return qHashMulti(seed, call.interface, call.member);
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

bool reply(const QDBusConnection& connection, const QDBusMessage& message,
           const QList<QVariant>& answer) {
    connection.send(message.createReply(answer));
    return true;
}

bool refuse(const QDBusConnection& connection, const QDBusMessage& message,
            QDBusError::ErrorType type) {
    connection.send(message.createErrorReply(
        type, QStringLiteral("%1.%2 with (%3) is not served here")
                  .arg(message.interface(), message.member(), message.signature())));
    return true;
}

// The bridge's answer to a call of our own, made to the game itself.
QDBusMessage askBridge(const QDBusConnection& connection, const QString& path,
                       const QString& interface, const QString& member,
                       const QList<QVariant>& arguments) {
    QDBusMessage call =
        QDBusMessage::createMethodCall(connection.baseService(), path, interface, member);
    call.setArguments(arguments);
    return connection.call(call, QDBus::Block, OwnCallTimeoutMs);
}

// The one value of a bridge's answer to Get, or an invalid one.
QVariant propertyOf(const QDBusConnection& connection, const QString& path,
                    const QString& interface, const QString& property) {
    const QDBusMessage answer =
        askBridge(connection, path, Properties, QStringLiteral("Get"), {interface, property});
    if (answer.type() != QDBusMessage::ReplyMessage || answer.arguments().size() != 1) return {};
    return qvariant_cast<QDBusVariant>(answer.arguments().at(0)).variant();
}

// Whether the platform guards its accessible objects through Qt's AT-SPI
// bridge at all: the desktop's platforms do, Qt's offscreen one does not.
bool bridgeExpected() {
    const QString platform = QGuiApplication::platformName();
    return platform == QLatin1String("xcb") || platform.startsWith(QLatin1String("wayland"));
}

QString madeFor() {
    return QStringLiteral("the guard is made for Qt %1.%2 to %3.%4, and built with Qt %5")
        .arg(qtdifferences::BridgeGuardFirstQt >> 16)
        .arg((qtdifferences::BridgeGuardFirstQt >> 8) & 0xff)
        .arg(qtdifferences::BridgeGuardLastQt >> 16)
        .arg((qtdifferences::BridgeGuardLastQt >> 8) & 0xff)
        .arg(QStringLiteral(QT_VERSION_STR));
}

class Activation : public QAccessible::ActivationObserver {
public:
    explicit Activation(void (*onActive)()) : onActive_(onActive) {}
    void accessibilityActiveChanged(bool active) override {
        // The bridge goes on the bus right after it tells it is active.
        if (active && QCoreApplication::instance() != nullptr) {
            QMetaObject::invokeMethod(QCoreApplication::instance(), onActive_,
                                      Qt::QueuedConnection);
        }
    }

private:
    void (*onActive_)();
};

}  // namespace

}  // namespace tavrolin

// Outside the game's namespace, where Qt's meta-type templates live.
Q_DECLARE_METATYPE(tavrolin::TextRange)

namespace tavrolin {

BridgeGuard::BridgeGuard(QDBusVirtualObject* bridge)
    : QDBusVirtualObject(bridge), bridge_(bridge) {}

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
    // Before accessibility is switched on there is no bridge yet.
    if (!QAccessible::isActive()) return;
    const auto cannot = [](const char* why) {
        if (!bridgeExpected()) {
            qCDebug(lcBridgeGuard)
                << "No AT-SPI bridge on the platform" << QGuiApplication::platformName();
            return;
        }
        static bool warned = false;
        if (warned) return;
        warned = true;
        qCWarning(lcBridgeGuard).noquote()
            << QStringLiteral("Qt's accessibility bridge runs unguarded: %1; %2")
                   .arg(QLatin1String(why), madeFor());
    };
    QDBusConnection bus(QLatin1String(qtdifferences::BridgeConnectionName));
    if (!bus.isConnected()) return cannot("no connection named a11y");
    QObject* there = bus.objectRegisteredAt(ObjectsPath);
    if (qobject_cast<BridgeGuard*>(there) != nullptr) return;
    // Known by its class and by what it says the game is.
    auto* bridge = qobject_cast<QDBusVirtualObject*>(there);
    if (bridge == nullptr ||
        qstrcmp(bridge->metaObject()->className(), qtdifferences::BridgeClassName) != 0 ||
        !bridge->introspect(RootPath).contains(QLatin1String("\"org.a11y.atspi.Application\""))) {
        return cannot("the accessible objects are not served as the guard knows them");
    }
    bus.unregisterObject(ObjectsPath);
    auto* guard = new BridgeGuard(bridge);
    if (!bus.registerVirtualObject(ObjectsPath, guard, QDBusConnection::SubPath)) {
        delete guard;
        bus.registerVirtualObject(ObjectsPath, bridge, QDBusConnection::SubPath);
        return cannot("its place on the bus cannot be taken");
    }
    static bool told = false;
    if (told) return;
    told = true;
    if (qtdifferences::BridgeGuardMadeForThisQt) {
        qCInfo(lcBridgeGuard).noquote()
            << QStringLiteral("Guarding Qt's accessibility bridge; %1").arg(madeFor());
    } else {
        qCWarning(lcBridgeGuard).noquote()
            << QStringLiteral("Guarding Qt's accessibility bridge of a Qt it was not made for; %1")
                   .arg(madeFor());
    }
}

bool BridgeGuard::served(const QString& path) {
    if (path == RootPath) return true;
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
    offered.methods = standardInterfaces();
    QXmlStreamReader reader(QStringLiteral("<node>") + xml + QStringLiteral("</node>"));
    QString interface;
    QString method;
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement) continue;
        const auto attribute = [&](const char* name) {
            return reader.attributes().value(QLatin1String(name));
        };
        const QString name = attribute("name").toString();
        if (reader.name() == QLatin1String("interface")) {
            interface = name;
            offered.methods[interface];
            method.clear();
        } else if (reader.name() == QLatin1String("method")) {
            method = name;
            offered.methods[interface][method] = QString();
        } else if (reader.name() == QLatin1String("property")) {
            offered.properties[interface].append(name);
            if (attribute("access") == QLatin1String("readwrite"))
                offered.settable[interface].append(name);
            method.clear();
        } else if (reader.name() == QLatin1String("arg") && !method.isEmpty() &&
                   attribute("direction") != QLatin1String("out")) {
            offered.methods[interface][method] += attribute("type");
        }
    }
    // Beyond what it introspects, the bridge answers each property's getter
    // as a method, and lists an object's interfaces.
    for (auto each = offered.properties.cbegin(); each != offered.properties.cend(); ++each) {
        for (const QString& property : each.value()) {
            offered.methods[each.key()].insert(QStringLiteral("Get") + property, QString());
        }
    }
    const QString accessible = QStringLiteral("org.a11y.atspi.Accessible");
    if (offered.methods.contains(accessible)) {
        offered.methods[accessible].insert(QStringLiteral("GetInterfaces"), QString());
    }
    return *offered_.insert(xml, offered);
}

QDBusError::ErrorType BridgeGuard::faultOf(const QDBusMessage& message, const Offered& offered) {
    const QString interface = message.interface();
    const QString member = message.member();
    const auto methods = offered.methods.constFind(interface);
    if (methods == offered.methods.constEnd()) return QDBusError::UnknownInterface;
    const auto signature = methods->constFind(member);
    if (signature == methods->constEnd()) return QDBusError::UnknownMethod;
    if (message.signature() != *signature) return QDBusError::InvalidArgs;
    const QList<QVariant> arguments = message.arguments();

    // A property of an interface the object offers, that can be read, or
    // set; the bridge would call whatever method is named after it.
    if (interface == Properties) {
        const QString of = arguments.at(0).toString();
        if (!offered.methods.contains(of) || standardInterfaces().contains(of)) {
            return QDBusError::UnknownInterface;
        }
        if (member == QLatin1String("GetAll")) return QDBusError::NoError;
        const QString property = arguments.at(1).toString();
        if (!offered.properties.value(of).contains(property)) return QDBusError::UnknownProperty;
        const bool set = member == QLatin1String("Set");
        if (set && !offered.settable.value(of).contains(property))
            return QDBusError::PropertyReadOnly;
        return QDBusError::NoError;
    }
    for (const Bounded& bounded : boundedArguments()) {
        if (bounded.interface == interface && bounded.member == member &&
            arguments.at(bounded.argument).toUInt() > bounded.last) {
            return QDBusError::InvalidArgs;
        }
    }
    return QDBusError::NoError;
}

bool BridgeGuard::handleMessage(const QDBusMessage& message, const QDBusConnection& connection) {
    if (!bridge_) return false;
    const bool introspection = message.interface() == Introspectable;
    if (!served(message.path())) {
        // QtDBus introspects an object that is not there as an empty node.
        return introspection ? false : refuse(connection, message, QDBusError::UnknownObject);
    }
    const QDBusError::ErrorType fault = faultOf(message, offeredAt(message.path()));
    if (fault != QDBusError::NoError) return refuse(connection, message, fault);
    if (introspection) return false;

    static const QHash<Call, OwnAnswer> ownAnswers{
        {{Properties, QStringLiteral("GetAll")}, &BridgeGuard::answerGetAll},
        {{TextInterface, QStringLiteral("GetRangeExtents")}, &BridgeGuard::answerRangeExtents},
        {{TextInterface, QStringLiteral("GetBoundedRanges")}, &BridgeGuard::answerNoRanges},
        {{TextInterface, QStringLiteral("ScrollSubstringTo")}, &BridgeGuard::answerNoScrolling},
    };
    const OwnAnswer own = ownAnswers.value({message.interface(), message.member()}, nullptr);
    if (own != nullptr) return (this->*own)(message, connection);
    return bridge_->handleMessage(message, connection);
}

// The bridge's own answers to Get, which it crashes on when asked for all at once.
bool BridgeGuard::answerGetAll(const QDBusMessage& message, const QDBusConnection& connection) {
    const QString interface = message.arguments().at(0).toString();
    QVariantMap all;
    for (const QString& property : offeredAt(message.path()).properties.value(interface)) {
        const QVariant value = propertyOf(connection, message.path(), interface, property);
        if (value.isValid()) all.insert(property, value);
    }
    return reply(connection, message, {all});
}

// The bridge unites the rectangles of every offset from the start to the
// end (-1: the end of the text): only offsets inside the text are passed on
// to it.
bool BridgeGuard::answerRangeExtents(const QDBusMessage& message,
                                     const QDBusConnection& connection) {
    const QVariant count =
        propertyOf(connection, message.path(), TextInterface, QStringLiteral("CharacterCount"));
    if (!count.isValid()) return refuse(connection, message, QDBusError::Failed);
    const int length = count.toInt();
    const QList<QVariant> asked = message.arguments();
    const int start = asked.at(0).toInt();
    const int end = asked.at(1).toInt();
    const bool inside = start >= 0 && start <= length && end >= -1 && end <= length;
    if (inside) return bridge_->handleMessage(message, connection);
    const QDBusMessage answer =
        askBridge(connection, message.path(), TextInterface, message.member(),
                  {std::clamp(start, 0, length), end == -1 ? length : std::clamp(end, 0, length),
                   asked.at(2)});
    if (answer.type() != QDBusMessage::ReplyMessage)
        return refuse(connection, message, QDBusError::Failed);
    return reply(connection, message, answer.arguments());
}

// The bridge finds no ranges in a rectangle of the game's fields either, but
// cannot send that answer.
bool BridgeGuard::answerNoRanges(const QDBusMessage& message, const QDBusConnection& connection) {
    return reply(connection, message, {QVariant::fromValue(QList<TextRange>())});
}

// The game's fields are never scrolled, and Qt 6.8's bridge warns of every
// scroll asked for.
bool BridgeGuard::answerNoScrolling(const QDBusMessage& message,
                                    const QDBusConnection& connection) {
    return refuse(connection, message, QDBusError::NotSupported);
}

}  // namespace tavrolin
