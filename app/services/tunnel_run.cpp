/*
 * Wraps one QProcess and turns its two output streams into lineRead signals. The end comes through
 * QProcess::finished or, for a program that could not start, through errorOccurred; both lead to
 * finish, which sends the remaining lines before it announces the end. Apart from that, the first
 * resolve or fail settles an outcome for collect to hand over. The end and the collecting may come
 * in either order, and the later one triggers the deletion.
 */
#include "services/tunnel_run.h"

#include "utils/app_error.h"

namespace {
constexpr int kEndWaitMs = 3000;
}

TunnelRun::TunnelRun(QObject* parent) : QObject(parent), m_process(new QProcess(this))
{
    // Each stream has its own buffer, so a half line of one is not joined to text of the other.
    connect(m_process, &QProcess::readyReadStandardError, this,
            [this] { readLines(m_pendingError, m_process->readAllStandardError()); });
    connect(m_process, &QProcess::readyReadStandardOutput, this,
            [this] { readLines(m_pendingOutput, m_process->readAllStandardOutput()); });
    connect(m_process, &QProcess::finished, this, &TunnelRun::finish);
    connect(m_process, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        // A program that never started sends no `finished`.
        if (error == QProcess::FailedToStart && !m_ended) {
            // Failing comes before finish, so handlers of ended already find the outcome settled.
            fail(std::make_exception_ptr(
                AppError(m_process->errorString(), ErrorKind::platformException)));
            finish();
        }
    });
}

TunnelRun::~TunnelRun()
{
    // No tunnel program outlives the program that started it.
    if (m_process->state() != QProcess::NotRunning) {
        // Disconnected first, so the end caused by the kill does not call finish on an object
        // being destroyed.
        m_process->disconnect(this);
        m_process->kill();
        m_process->waitForFinished(kEndWaitMs);
    }
}

void TunnelRun::start(const QString& program, const QStringList& arguments,
                      const QProcessEnvironment& environment)
{
    m_process->setProgram(program);
    m_process->setArguments(arguments);
    m_process->setProcessEnvironment(environment);
    m_process->start(QIODevice::ReadOnly);
}

void TunnelRun::kill()
{
    if (!m_ended) {
        m_process->kill();
    }
}

qint64 TunnelRun::processId() const
{
    return m_process->processId();
}

void TunnelRun::resolve(const QString& value)
{
    if (m_settled) {
        return;
    }
    // The flag and the value are set before the signal, so a handler may call collect directly.
    m_settled = true;
    m_value = value;
    emit settled();
}

void TunnelRun::fail(std::exception_ptr error)
{
    if (m_settled) {
        return;
    }
    m_settled = true;
    m_error = std::move(error);
    emit settled();
}

QString TunnelRun::collect()
{
    m_collected = true;
    // deleteLater only posts the deletion, so the members read below are still there.
    deleteWhenDone();
    if (m_error) {
        std::rethrow_exception(m_error);
    }
    return m_value;
}

// Given "ab\r\ncd" it emits "ab" and keeps "cd"; when "e\n" follows, it emits "cde". Decoding only
// whole lines keeps a UTF-8 character that was split between two reads intact.
void TunnelRun::readLines(QByteArray& pending, const QByteArray& data)
{
    pending += data;
    qsizetype end = pending.indexOf('\n');
    while (end >= 0) {
        QByteArray line = pending.left(end);
        pending.remove(0, end + 1);
        if (line.endsWith('\r')) {
            line.chop(1);
        }
        emit lineRead(QString::fromUtf8(line));
        end = pending.indexOf('\n');
    }
}

void TunnelRun::finish()
{
    if (m_ended) {
        return;
    }
    readLines(m_pendingError, m_process->readAllStandardError());
    readLines(m_pendingOutput, m_process->readAllStandardOutput());
    // The last line may lack its line break.
    for (QByteArray* pending : {&m_pendingError, &m_pendingOutput}) {
        // An added break flushes the leftover as a line; an empty buffer is skipped, as it would
        // emit a blank one.
        if (!pending->isEmpty()) {
            readLines(*pending, QByteArrayLiteral("\n"));
        }
    }
    m_ended = true;
    emit ended();
    deleteWhenDone();
}

void TunnelRun::deleteWhenDone()
{
    if (m_ended && m_collected) {
        deleteLater();
    }
}
