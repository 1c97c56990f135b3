#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <gtest/gtest.h>

#include "models/activity.h"
#include "models/advance.h"
#include "models/alis_faturasi.h"
#include "models/alis_faturasi_kalemi.h"
#include "models/app_user.h"
#include "models/attendance_entry.h"
#include "models/cari_hareket.h"
#include "models/cari_mutabakat.h"
#include "models/cash_book.h"
#include "models/cash_entry.h"
#include "models/cek_senet.h"
#include "models/document_record.h"
#include "models/employee.h"
#include "models/fatura.h"
#include "models/hakedis.h"
#include "models/irsaliye.h"
#include "models/leave_record.h"
#include "models/metraj_girisi.h"
#include "models/onay_talebi.h"
#include "models/performance_review.h"
#include "models/poz_kalemi.h"
#include "models/proje_butce_kalemi.h"
#include "models/proje_sablon_kalemi.h"
#include "models/proje_sablon_poz_kalemi.h"
#include "models/proje_sablonu.h"
#include "models/project.h"
#include "models/receipt.h"
#include "models/recurring_rule.h"
#include "models/satis.h"
#include "models/satin_alma_talebi.h"
#include "models/satis_kalemi.h"
#include "models/site_report.h"
#include "models/sozlesme.h"
#include "models/sticky_note.h"
#include "models/stok_hareket.h"
#include "models/stok_malzeme.h"
#include "models/taseron_calisani.h"
#include "models/task_item.h"
#include "models/teklif.h"
#include "models/teklif_kalemi.h"
#include "models/zimmet_kaydi.h"
#include "models/arac_bakim.h"
#include "models/ekipman.h"
#include "models/servis_checklist_sablonu.h"
#include "models/servis_parca_kullanimi.h"
#include "models/servis_talebi.h"
#include "models/vehicle.h"

// The stored records that are read back, for typed tests over all of them, and any `Extra`
// (SatisKalemi is written only). An empty comment ends each area's records, so that the
// formatter keeps the areas on lines of their own.
template <class... Extra>
using StoredRecords =
    ::testing::Types<Activity, Advance, AlisFaturasi, AlisFaturasiKalemi, AppUser, AttendanceEntry,
                     CariHareket, CariMutabakat, CashBook, CashEntry, CekSenet, DocumentRecord,
                     Employee, Fatura, Irsaliye, LeaveRecord, PerformanceReview, PozKalemi, Project,
                     Receipt, RecurringRule, Satis, StickyNote, StokHareket, StokMalzeme,
                     TaseronCalisani, TaskItem, Teklif, TeklifKalemi, ZimmetKaydi,  //
                     Hakedis, MetrajGirisi, OnayTalebi, ProjeButceKalemi, ProjeSablonKalemi,
                     ProjeSablonPozKalemi, ProjeSablonu, SatinAlmaTalebi, SiteReport, Sozlesme,  //
                     AracBakim, Ekipman, ServisChecklistSablonu, ServisParcaKullanimi, ServisTalebi,
                     Vehicle,  //
                     Extra...>;

// What the tests must know of a record beyond its field table.
template <class R>
struct RecordSampleDefaults {
    static R blank() { return R{}; }
    // Values for the fields with a rule of their own.
    static QVariantMap customValues() { return {}; }
    // Columns of the table that are not fields of the record.
    static QStringList columnsNotFields() { return {}; }
    // False where the table holds the columns in another order than the fields.
    static bool keysInColumnOrder() { return true; }
};

template <class R>
struct RecordSample : RecordSampleDefaults<R> {};

template <>
struct RecordSample<SatisKalemi> : RecordSampleDefaults<SatisKalemi> {
    static SatisKalemi blank() { return SatisKalemi(0, 0, 0); }
};

template <>
struct RecordSample<AppUser> : RecordSampleDefaults<AppUser> {
    static QVariantMap customValues() { return {{QStringLiteral("active"), qint64(0)}}; }
};

template <>
struct RecordSample<ProjeSablonu> : RecordSampleDefaults<ProjeSablonu> {
    static QVariantMap customValues() { return {{QStringLiteral("businessType"), "asansor"}}; }
};

template <>
struct RecordSample<DocumentRecord> : RecordSampleDefaults<DocumentRecord> {
    // Only the trash queries touch them.
    static QStringList columnsNotFields()
    {
        return {QStringLiteral("isDeleted"), QStringLiteral("deletedAt")};
    }
};

template <>
struct RecordSample<StokHareket> : RecordSampleDefaults<StokHareket> {
    // unitCost, satisId and servisTalebiId were added to the table after createdAt.
    static bool keysInColumnOrder() { return false; }
};

template <>
struct RecordSample<ServisTalebi> : RecordSampleDefaults<ServisTalebi> {
    static QVariantMap customValues()
    {
        return {{QStringLiteral("checklist"), QStringLiteral("1|Filtre değişti\n0|Kontrol")}};
    }
    // etiketler was added to the table after memnuniyetPuani.
    static bool keysInColumnOrder() { return false; }
};

namespace RecordSamples {

// Reads a record by its fromMap, or through its field table where it has none.
template <class R>
R read(const MapSource& source)
{
    const MapReader reader(source);
    if constexpr (requires { R::fromMap(reader); }) {
        return R::fromMap(reader);
    } else {
        R record = RecordSample<R>::blank();
        R::fields().read(reader, record);
        return record;
    }
}

template <class R>
R read(const RecordMap& map)
{
    return read<R>(RecordMapSource(map));
}

template <class R>
R read(const QJsonObject& object)
{
    return read<R>(JsonObjectSource(object));
}

// A map with a value other than the read default in every field, the n-th field's value made
// from n, so that a field read into or written from another field's member shows. Texts hold
// quotes, a backslash, a tab and Turkish letters for the JSON escapes.
template <class R>
RecordMap filledMap()
{
    const QVariantMap custom = RecordSample<R>::customValues();
    RecordMap map;
    int n = 0;
    for (const auto& field : R::fields().fields()) {
        ++n;
        QVariant value;
        switch (field.kind) {
        case FieldKind::Text:
        case FieldKind::OptionalText:
            value = QStringLiteral("Değer %1 \"ığüşöç\" \\ \t son").arg(n);
            break;
        case FieldKind::Integer:
        case FieldKind::OptionalInteger:
            value = qint64(1000 + n);
            break;
        case FieldKind::TimeStamp:
        case FieldKind::OptionalTimeStamp:
            value = qint64(1700000000000) + n;
            break;
        case FieldKind::Real:
        case FieldKind::OptionalReal:
            value = n + 0.25;
            break;
        case FieldKind::Truth:
            value = qint64(field.integerDefault == 1 ? 0 : 1);
            break;
        case FieldKind::TextList:
            value = QStringLiteral("Birinci %1\n ikinci").arg(n);
            break;
        case FieldKind::Enumeration:
        case FieldKind::OptionalEnumeration:
            value = qint64(field.enumCount - 1);
            break;
        case FieldKind::Custom:
            value = custom.value(field.key);
            break;
        }
        map.insert(field.key, value);
    }
    return map;
}

// A map with only the required integers: every other field reads as missing.
template <class R>
RecordMap requiredOnlyMap()
{
    RecordMap map;
    for (const auto& field : R::fields().fields()) {
        if (field.required) {
            map.insert(field.key, qint64(7));
        }
    }
    return map;
}

template <class R>
R filled()
{
    return read<R>(filledMap<R>());
}

}  // namespace RecordSamples

// Typed test names: the record's name.
struct RecordTypeName {
    template <class R>
    static std::string GetName(int)
    {
        return R::fields().table().toStdString();
    }
};
