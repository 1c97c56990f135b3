#include "app_entry.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMainWindow>

#include "db/database_helper.h"
#include "services/native_channel.h"
#include "services/undo_service.h"
#include "utils/app_error.h"

extern "C" Q_DECL_EXPORT int orvantaMain(OrvantaHostContext* context)
{
    if (!context || context->apiVersion != kOrvantaHostApiVersion || !context->window) {
        return 1;
    }
    NativeChannel::setRegistry(context->channels);
    // Deletions the user was told about still run when the program quits in order.
    QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit,
                     [] { UndoService::flushPending(); });
    QString status = QStringLiteral("Orvanta");
    try {
        DatabaseHelper::instance().database();
    } catch (const AppError& error) {
        status = QStringLiteral("Veritabanı açılamadı: ") + error.message();
    }
    auto* label = new QLabel(status, context->window);
    label->setObjectName(QStringLiteral("startLabel"));
    label->setAlignment(Qt::AlignCenter);
    context->window->setCentralWidget(label);
    if (context->firstFrameReady) {
        context->firstFrameReady();
    }
    return 0;
}
