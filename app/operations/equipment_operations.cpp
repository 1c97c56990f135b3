/*
 * Gathers the equipment screens' data on the database reader and runs the writes directly in the
 * calling coroutine. Each read fills one value object inside a single reader job, so the window's
 * thread receives it complete. Amounts are added as whole kurus through Money, first within a
 * request and then across requests.
 */
#include "operations/equipment_operations.h"

#include <QFuture>

#include <QCoroFuture>

#include "db/database_helper.h"
#include "utils/app_error.h"
#include "utils/clock.h"
#include "utils/money.h"

namespace {

ServisQueries& equipmentQueries()
{
    return DatabaseHelper::instance().service();
}

}  // namespace

// Adds up the per-request totals that editorData() filled in; requests without an entry count for
// nothing, and with no entries the sum is 0.
qint64 EquipmentOperations::EditorData::totalKurus() const
{
    qint64 sum = 0;
    for (const qint64 total : totals) {
        sum = Money::add(sum, total);
    }
    return sum;
}

// Every piece with every request of a big firm: read and marked on the reader, off the window's
// thread. Each read is started into a named future before its wait.
QCoro::Task<EquipmentOperations::Board> EquipmentOperations::board()
{
    // The moment is taken here, where the clock lives.
    QFuture<Board> reading = DatabaseHelper::instance().reader().run([nowMs = Clock::nowMs()] {
        DatabaseHelper& db = DatabaseHelper::instance();
        Board board;
        board.ekipmanlar = db.service().getAllEkipmanlar();
        // The cards name their owners alone: a big firm's other persons are not read.
        board.names = db.service().getEkipmanOwnerNames();
        // Comes after the pieces are loaded, because the marks are worked out from that list
        // together with all requests, against the one moment taken before the job started.
        board.marks =
            EquipmentMarks::evaluate(board.ekipmanlar, db.service().getServisTalepleri(), nowMs);
        return board;
    });
    co_return co_await reading;
}

QCoro::Task<EquipmentOperations::EditorData> EquipmentOperations::editorData(
    std::optional<qint64> ekipmanId)
{
    QFuture<EditorData> reading = DatabaseHelper::instance().reader().run([ekipmanId] {
        DatabaseHelper& db = DatabaseHelper::instance();
        EditorData data;
        data.people = db.persons().getEmployees();
        // A piece not saved yet has no id to look requests up by, so the editor gets the persons
        // with empty requests and totals.
        if (!ekipmanId) {
            return data;
        }
        data.requests = db.service().getServisTalepleriForEkipman(*ekipmanId);
        for (const ServisTalebi& talep : data.requests) {
            // Such a request stays in the list but gets no entry in totals, so a reader of the map
            // must expect missing ids.
            if (talep.durum != ServisDurumu::tamamlandi || !talep.id) {
                continue;
            }
            // Starts from the labour fee and adds each part line: labour of 10000 kurus with lines
            // of 5100 and 900 gives 16000.
            qint64 total = Money::kurus(talep.iscilikUcreti);
            for (const ServisParcaKullanimi& parca :
                 db.service().getServisParcaKullanimlari(*talep.id)) {
                total = Money::add(total, Money::lineKurus(parca.miktar, parca.birimFiyat));
            }
            data.totals.insert(*talep.id, total);
        }
        return data;
    });
    co_return co_await reading;
}

QCoro::Task<Ekipman> EquipmentOperations::save(Ekipman ekipman)
{
    // A name of spaces alone counts as empty, and a customerId of 0 as no customer chosen; both
    // are refused before the database is touched. Trimming serves this test only: the name is
    // passed on as typed.
    if (ekipman.name.trimmed().isEmpty() || ekipman.customerId == 0) {
        throw StateError(QStringLiteral("Ekipman adı ve müşteri seçimi gerekli."));
    }
    // The id decides between insert and update. An insert returns the record the query hands back,
    // an update the one passed in.
    if (!ekipman.id) {
        co_return equipmentQueries().insertEkipman(ekipman);
    }
    equipmentQueries().updateEkipman(ekipman);
    co_return ekipman;
}

QCoro::Task<> EquipmentOperations::deleteEquipment(qint64 id)
{
    equipmentQueries().deleteEkipman(id);
    co_return;
}

const QStringList& EquipmentOperations::sourceTables()
{
    static const QStringList tables = {QStringLiteral("ekipmanlar"), QStringLiteral("employees"),
                                       QStringLiteral("servis_talepleri")};
    return tables;
}
