/*
 * Sends each request action to wherever the requests are kept. viewer() settles from the
 * repository, or from the local session, whether this person may decide, and load() reads the cash
 * books only when that answer is yes. file() and decide() branch on whether this machine is a
 * client: the repository carries the call to the office, otherwise the local approvals queries run
 * directly. The local path makes its own role check, while on a client that check is left to the
 * office.
 */
#include "operations/approval_operations.h"

#include "data/data_repository.h"
#include "db/database_helper.h"
#include "models/user_role.h"
#include "operations/client_offers.h"
#include "services/local_session_service.h"
#include "utils/app_error.h"
#include "utils/clock.h"

namespace {

const QString kDecisionRefusal = QStringLiteral("Bu bölüm sadece Patron içindir.");

}  // namespace

ApprovalOperations::Viewer ApprovalOperations::viewer()
{
    Viewer viewer;
    const auto repository = DataRepository::instance();
    if (repository && repository->isRemote()) {
        const std::optional<QString> role = repository->role();
        // A login whose role is not known yet counts as not the owner, so it neither sees the
        // owner's view nor decides.
        viewer.patron = role && UserRole::isPatron(*role);
        viewer.employeeId = repository->employeeId();
        // The office decides whether this login may decide; a local profile has no say there.
        viewer.decides = viewer.patron;
        return viewer;
    }
    viewer.patron = true;
    // A restricted profile keeps the owner's view here and loses only the deciding.
    viewer.decides = !LocalSessionService::instance().isRestricted();
    return viewer;
}

QCoro::Task<ApprovalOperations::Loaded> ApprovalOperations::load()
{
    const auto repository = DataRepository::instance();
    const Viewer who = viewer();
    Loaded loaded;
    // Only the projects may fail quietly below; a failure to read the requests or the books fails
    // the whole load.
    loaded.requests = co_await repository->getOnayTalepleri();
    if (who.decides) {
        loaded.books = co_await repository->getCashBooks();
    }
    try {
        loaded.projects = co_await repository->getProjects();
    } catch (const AppError&) {
        // The office shows a worker's login no projects; the requests stand without them.
        loaded.projects.clear();
    }
    co_return loaded;
}

QCoro::Task<OnayTalebi> ApprovalOperations::file(OnayTalebi talep)
{
    talep = talep.filedAt(Clock::nowMs());
    // Category and project belong to an expense alone, so an advance or leave request that arrives
    // with them is stored without them.
    if (talep.tur != OnayTuru::harcama) {
        talep.category.clear();
        talep.projectId.reset();
    }
    if (ClientOffers::isClient()) {
        co_return co_await DataRepository::instance()->insertOnayTalebi(std::move(talep));
    }
    co_return DatabaseHelper::instance().approvals().insertOnayTalebi(talep);
}

QCoro::Task<> ApprovalOperations::decide(qint64 id, OnayDurumu durum, std::optional<qint64> bookId,
                                         std::optional<QString> redNotu)
{
    if (ClientOffers::isClient()) {
        // The office checks the login's role and records its username.
        co_await DataRepository::instance()->decideOnayTalebi(id, durum, bookId,
                                                              std::move(redNotu));
        co_return;
    }
    const LocalSessionService& session = LocalSessionService::instance();
    // Checked before the database is touched, so a refused decision leaves the request unchanged.
    if (session.isRestricted()) {
        throw StateError(kDecisionRefusal);
    }
    // A chosen owner profile is named; the owner's own view records nobody, as before.
    std::optional<QString> decidedBy;
    if (session.current()) {
        decidedBy = session.actorLabel();
    }
    DatabaseHelper::instance().approvals().decideOnayTalebi(id, durum, bookId, std::move(redNotu),
                                                            std::move(decidedBy));
    co_return;
}
