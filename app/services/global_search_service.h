#pragma once

#include <QList>
#include <QString>

#include <variant>

#include "models/cash_book.h"
#include "models/cek_senet.h"
#include "models/employee.h"
#include "models/project.h"
#include "models/stok_malzeme.h"
#include "models/teklif.h"
#include "models/vehicle.h"
#include "models/zimmet_kaydi.h"

// The kinds of records the search finds besides documents, in the order results are listed.
enum class GlobalSearchKind { cari, proje, teklif, zimmet, stok, ceksenet, kasa, filo };

struct GlobalSearchResult {
    GlobalSearchKind kind;
    QString title;
    QString subtitle;
    std::variant<Employee, Project, Teklif, ZimmetKaydi, StokMalzeme, CekSenet, CashBook, Vehicle>
        record;
};

// The records of eight other kinds whose names hold the typed text: customers and suppliers,
// projects, quotes by customer, assignments by item or holder, materials, cheques and notes
// by person or bank, cash books and vehicles. Pure; compared on NameMatcher::normalize forms,
// each kind in the order of its list, at most one result per record.
class GlobalSearchService {
public:
    struct Sources {
        QList<Employee> persons;
        QList<Project> projects;
        QList<Teklif> quotes;
        QList<ZimmetKaydi> assignments;
        QList<StokMalzeme> materials;
        QList<CekSenet> cheques;
        QList<CashBook> books;
        QList<Vehicle> vehicles;
    };

    static QList<GlobalSearchResult> search(const QString& query, const Sources& sources);
};
