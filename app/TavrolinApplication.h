#pragma once

#include <QApplication>
#include <QString>

namespace tavrolin {

// The application object. A failure inside an event handler never ends the
// game: it is caught here, any drag is ended through the drop rule, and a
// message box tells the player once the handler has returned.
class TavrolinApplication : public QApplication {
    Q_OBJECT

public:
    TavrolinApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    // The box's text: the failure's message with a full stop added when its
    // last character sorts after the full stop.
    static QString failureText(const QString& message);

signals:
    // Emitted at once when a handler fails, before the box is shown.
    void handlerFailed();

private:
    void reportFailure(const QString& message);
};

}  // namespace tavrolin
