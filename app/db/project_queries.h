#pragma once

#include <QHash>
#include <QList>

#include <optional>

#include "models/business_type.h"
#include "models/hakedis.h"
#include "models/metraj_girisi.h"
#include "models/poz_kalemi.h"
#include "models/proje_butce_kalemi.h"
#include "models/proje_sablon_kalemi.h"
#include "models/proje_sablon_poz_kalemi.h"
#include "models/proje_sablonu.h"
#include "models/project.h"

class DatabaseHelper;

// Projects and their cost plans: budget lines, unit-price items, progress payments with their
// surveys, and the project templates with their two kinds of lines. None of these writes a log
// line. Inserts yield the record with its new id; updates 1 (a row gone fails).
class ProjectQueries {
public:
    explicit ProjectQueries(DatabaseHelper& helper) : m_helper(helper) {}
    ProjectQueries(const ProjectQueries&) = delete;
    ProjectQueries& operator=(const ProjectQueries&) = delete;

    // By status (live ones first), then by name.
    QList<Project> getProjects();
    std::optional<Project> getProject(qint64 id);
    Project insertProject(const Project& project);
    int updateProject(const Project& project);
    // In one transaction: the project, its cost plan, payments with their surveys and invoices
    // with their debts go; collections, site reports, cash entries, account movements, stock
    // movements and the quote it was made from stay without the project. Other tables keep
    // their link to the deleted id.
    void deleteProject(qint64 id);

    QList<ProjeButceKalemi> getProjeButceKalemleriByProject(qint64 projectId);
    ProjeButceKalemi insertProjeButceKalemi(const ProjeButceKalemi& kalem);
    int updateProjeButceKalemi(const ProjeButceKalemi& kalem);
    void deleteProjeButceKalemi(qint64 id);

    // By `sira`, then id.
    QList<PozKalemi> getPozKalemleriByProject(qint64 projectId);
    PozKalemi insertPozKalemi(const PozKalemi& kalem);
    int updatePozKalemi(const PozKalemi& kalem);
    // The item and its quantities in every payment, in one transaction.
    void deletePozKalemi(qint64 id);

    // By date, then id.
    QList<Hakedis> getHakedislerByProject(qint64 projectId);
    // Project id → the date of its latest payment, for every project that has one.
    QHash<qint64, qint64> latestHakedisDates();
    Hakedis insertHakedis(const Hakedis& hakedis);
    // The payment and its survey in one transaction; invoices that billed it stay with the
    // project, without the link.
    void deleteHakedis(qint64 id);
    // The surveys of every payment of the project, in no particular order.
    QList<MetrajGirisi> getMetrajGirisleriByProject(qint64 projectId);
    // The payment's survey becomes `entries` (each stored with its own hakedisId), in one
    // transaction: a failure keeps the previous survey.
    void replaceMetrajGirisleri(qint64 hakedisId, const QList<MetrajGirisi>& entries);
    // A measured payment and its survey (each entry taking the new payment's id) in one
    // transaction: a failure stores neither. Yields the payment with its id.
    Hakedis insertHakedisWithMetraj(const Hakedis& hakedis, const QList<MetrajGirisi>& entries);

    // Every template, or those of one sector, by name.
    QList<ProjeSablonu> getProjeSablonlari(std::optional<BusinessType> businessType = {});
    ProjeSablonu insertProjeSablonu(const ProjeSablonu& sablon);
    int updateProjeSablonu(const ProjeSablonu& sablon);
    // The template with both kinds of its lines, in one transaction. Projects made from it
    // keep their copies.
    void deleteProjeSablonu(qint64 id);
    QList<ProjeSablonKalemi> getProjeSablonKalemleri(qint64 sablonId);
    ProjeSablonKalemi insertProjeSablonKalemi(const ProjeSablonKalemi& kalem);
    int updateProjeSablonKalemi(const ProjeSablonKalemi& kalem);
    void deleteProjeSablonKalemi(qint64 id);
    // By `sira`, then id.
    QList<ProjeSablonPozKalemi> getProjeSablonPozKalemleri(qint64 sablonId);
    ProjeSablonPozKalemi insertProjeSablonPozKalemi(const ProjeSablonPozKalemi& kalem);
    int updateProjeSablonPozKalemi(const ProjeSablonPozKalemi& kalem);
    void deleteProjeSablonPozKalemi(qint64 id);

    // Copies every line of the template into the project as new rows stamped `now`, in one
    // transaction: the material lines by id as budget lines, the unit-price lines by `sira`,
    // then id, as unit-price items keeping their `sira`. Yields the number of rows added.
    int copySablonToProject(qint64 sablonId, qint64 projectId, qint64 now);
    // Stores a new template with copies of the given lines, in one transaction; yields it with
    // its id.
    ProjeSablonu insertSablonWithLines(const ProjeSablonu& sablon,
                                       const QList<ProjeButceKalemi>& butceKalemleri,
                                       const QList<PozKalemi>& pozKalemleri);

private:
    // Deletes the row `id` of `table` in one transaction after the statements that clear what
    // hangs on it, each run in order with `id` as its one argument.
    void deleteWithDependents(const QString& table, std::initializer_list<const char*> dependents,
                              qint64 id);

    DatabaseHelper& m_helper;
};
