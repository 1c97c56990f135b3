#pragma once

#include <QByteArray>
#include <QObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <exception>

// One run of the tunnel program: its output as lines of text, its end, and a one-time outcome
// that the start waiting on it collects. It deletes itself once its program has ended and the
// outcome was collected, so a late end still reaches the handlers of its own start.
class TunnelRun : public QObject {
    Q_OBJECT
public:
    explicit TunnelRun(QObject* parent = nullptr);
    ~TunnelRun() override;

    // Runs the program directly, without a shell, reading both of its output streams.
    void start(const QString& program, const QStringList& arguments,
               const QProcessEnvironment& environment);
    // Ends the program at once, without waiting for it.
    void kill();
    bool hasEnded() const { return m_ended; }
    qint64 processId() const;

    bool isSettled() const { return m_settled; }
    bool isReady() const { return m_settled && !m_error; }
    // The first of these settles the outcome; later calls change nothing.
    void resolve(const QString& value);
    void fail(std::exception_ptr error);
    // The resolved value, or the failure thrown; called once, after `settled`.
    QString collect();

signals:
    // Each line of either stream, decoded as UTF-8, without its line break.
    void lineRead(const QString& line);
    // The program ended, or could not be started; after its last line.
    void ended();
    void settled();

private:
    void readLines(QByteArray& pending, const QByteArray& data);
    void finish();
    void deleteWhenDone();

    QProcess* m_process;
    QByteArray m_pendingError;
    QByteArray m_pendingOutput;
    bool m_ended = false;
    bool m_settled = false;
    bool m_collected = false;
    QString m_value;
    std::exception_ptr m_error;
};
