/*
 * Reads and writes secrets through QtKeychain. Each handler builds a job on its own stack for the
 * service name and the key, runs it to its end in a nested event loop, and turns the job's error
 * code into a reply. A missing entry is not a failure here: reading it succeeds without a value,
 * asking for it answers false, and deleting it succeeds. The handlers use the service name held by
 * the plug-in, so they must not outlive it.
 */
#include "secure_storage_plugin.h"

#include <QEventLoop>

#include <qt6keychain/keychain.h>

namespace {

QString keyOf(const QVariantMap& arguments)
{
    return arguments.value(QStringLiteral("key")).toString();
}

// Keychain jobs answer asynchronously; a channel call waits for the answer.
void runJob(QKeychain::Job& job)
{
    // The job is a local variable of the caller. With auto-delete on, QtKeychain would delete it
    // after it finished, although it never came from the heap.
    job.setAutoDelete(false);
    QEventLoop loop;
    // Connected before the start, so the end of the job cannot be missed and leave the loop
    // running.
    QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    job.start();
    // Clicks and keys are held back until the job ends, but timers and other events still run, so
    // other code can be entered during this wait.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

OrvantaChannelReply failureOf(const QKeychain::Job& job)
{
    return OrvantaChannelReply::failure(
        QStringLiteral("secure_storage_error"),
        QStringLiteral("Güvenli depo kullanılamadı: %1").arg(job.errorString()));
}

}  // namespace

SecureStoragePlugin::SecureStoragePlugin(QString service)
    : NativePlugin(QString::fromLatin1(OrvantaChannels::kSecureStorage)),
      m_service(std::move(service))
{
    addMethod(QStringLiteral("write"), [this](const QVariantMap& arguments) {
        const QString key = keyOf(arguments);
        // Refused before a job is made, so nothing reaches the keyring.
        if (key.isEmpty()) {
            return badArgument(QStringLiteral("Anahtar boş olamaz."));
        }
        QKeychain::WritePasswordJob job(m_service);
        job.setInsecureFallback(false);
        job.setKey(key);
        // A missing "value" becomes an empty string and is written; it is not taken as a request
        // to delete.
        job.setTextData(arguments.value(QStringLiteral("value")).toString());
        runJob(job);
        return job.error() == QKeychain::NoError ? OrvantaChannelReply::success() : failureOf(job);
    });
    addMethod(QStringLiteral("read"), [this](const QVariantMap& arguments) {
        QKeychain::ReadPasswordJob job(m_service);
        job.setInsecureFallback(false);
        job.setKey(keyOf(arguments));
        runJob(job);
        if (job.error() == QKeychain::EntryNotFound) {
            return OrvantaChannelReply::success();
        }
        return job.error() == QKeychain::NoError ? OrvantaChannelReply::success(job.textData())
                                                 : failureOf(job);
    });
    addMethod(QStringLiteral("containsKey"), [this](const QVariantMap& arguments) {
        // The secret itself is read to learn whether it exists. Only the error code is used, and
        // the text never goes into the reply.
        QKeychain::ReadPasswordJob job(m_service);
        job.setInsecureFallback(false);
        job.setKey(keyOf(arguments));
        runJob(job);
        if (job.error() == QKeychain::EntryNotFound) {
            return OrvantaChannelReply::success(false);
        }
        return job.error() == QKeychain::NoError ? OrvantaChannelReply::success(true)
                                                 : failureOf(job);
    });
    addMethod(QStringLiteral("delete"), [this](const QVariantMap& arguments) {
        QKeychain::DeletePasswordJob job(m_service);
        job.setInsecureFallback(false);
        job.setKey(keyOf(arguments));
        runJob(job);
        // Deleting what is not there leaves the store as asked.
        if (job.error() == QKeychain::NoError || job.error() == QKeychain::EntryNotFound) {
            return OrvantaChannelReply::success();
        }
        return failureOf(job);
    });
}
