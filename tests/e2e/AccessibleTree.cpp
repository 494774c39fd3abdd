/*
 * Talks to a helper process in lines: each command written to its input is answered by one line of
 * JSON on its output. Commands and answers are paired only by their order, so each answer has to
 * be read before the next command goes out.
 */
#include "AccessibleTree.h"

#include "Patience.h"

#include <QDeadlineTimer>
#include <QJsonDocument>
#include <QThread>

#include <stdexcept>

namespace tavrolin {

AccessibleTree::AccessibleTree() {
    helper_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    helper_.start(QStringLiteral(ACCESSIBLE_TREE), {});
    if (!helper_.waitForStarted(PatienceMs)) return;
    try {
        // The helper speaks first; reading its greeting here keeps it from being taken for the
        // answer to the first command.
        started_ = readAnswer().toString() == "ready";
    } catch (const std::runtime_error&) {
        started_ = false;
    }
}

AccessibleTree::~AccessibleTree() {
    helper_.closeWriteChannel();
    if (!helper_.waitForFinished(5000)) {
        helper_.kill();
        helper_.waitForFinished(5000);
    }
}

QJsonValue AccessibleTree::ask(const char* command) {
    helper_.write(command);
    helper_.write("\n");
    return readAnswer();
}

QJsonValue AccessibleTree::readAnswer() {
    // A line may come in more than one piece.
    QByteArray line;
    while (!line.endsWith('\n')) {
        // A line already buffered brings no new readyRead, so it is looked for before waiting.
        if (!helper_.canReadLine() && !helper_.waitForReadyRead(PatienceMs)) {
            throw std::runtime_error("no answer from accessible-tree");
        }
        line += helper_.readLine();
    }
    QJsonParseError error;
    // The brackets let a bare value parse too: "ready" becomes ["ready"], whose first element is
    // the answer.
    const QJsonDocument answer = QJsonDocument::fromJson("[" + line + "]", &error);
    if (error.error != QJsonParseError::NoError) {
        throw std::runtime_error("accessible-tree answered: " + line.toStdString());
    }
    return answer.array().at(0);
}

QJsonObject AccessibleTree::window() { return ask("tree").toObject(); }

QJsonObject AccessibleTree::waitFor(const std::function<bool(const QJsonObject&)>& test,
                                    int timeoutMs) {
    QDeadlineTimer deadline(timeoutMs);
    QJsonObject read = window();
    // On timeout the last read is returned though it fails the test, so callers check it again.
    while (!test(read) && !deadline.hasExpired()) {
        QThread::msleep(20);
        read = window();
    }
    return read;
}

QJsonArray AccessibleTree::events() { return ask("events").toArray(); }

}  // namespace tavrolin
