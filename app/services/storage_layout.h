#pragma once

#include <QLatin1String>
#include <QString>

#include <optional>

// The names of every file and folder that the program keeps in its program folder, in one
// place: the writers, the backups and the healing of stored paths all read them from here.
class StorageLayout {
public:
    static constexpr QLatin1String kDatabase{"mirvel.db"};
    // Left by the restore of earlier versions; passed over like the working folders below.
    static constexpr QLatin1String kDatabaseRestoring{"mirvel.db.restoring"};
    static constexpr QLatin1String kDatabaseBeforeRestore{"mirvel.db.restore-oncesi"};
    // A restore's working places: the new files and database unpacked and checked, the old
    // ones they replace, and the step the swap has reached (see RestoreSwap).
    static constexpr QLatin1String kRestoreStaging{".restore-yeni"};
    static constexpr QLatin1String kRestoreAside{".restore-eski"};
    static constexpr QLatin1String kRestoreState{".restore-durum"};

    // Archived documents: "kisi_<person id>" per person, "isimsiz" for nobody's.
    static constexpr QLatin1String kPersonDocumentsPrefix{"kisi_"};
    static constexpr QLatin1String kUnassignedDocuments{"isimsiz"};
    // Generated PDFs and converter outputs.
    static constexpr QLatin1String kOutputs{"araclar"};

    static constexpr QLatin1String kServisPhotos{"servis_photos"};
    static constexpr QLatin1String kServisPhotoPrefix{"servis_"};
    static constexpr QLatin1String kServisSignatures{"servis_imzalar"};
    static constexpr QLatin1String kServisSignaturePrefix{"imza_"};
    static constexpr QLatin1String kPersonPhotos{"person_photos"};
    static constexpr QLatin1String kPersonPhotoPrefix{"kisi_"};
    static constexpr QLatin1String kReceipts{"receipts"};
    static constexpr QLatin1String kReceiptPrefix{"fis_"};
    static constexpr QLatin1String kSitePhotos{"site_photos"};
    static constexpr QLatin1String kSitePhotoPrefix{"santiye_"};
    static constexpr QLatin1String kCompanyLogo{"company_logo.png"};
    static constexpr QLatin1String kBackups{"backups"};

    // The folder of one person's archived documents, or of documents without a person.
    static QString documentsFolder(std::optional<qint64> personId);

    // Whether a name directly under the program folder is the program's own working file
    // rather than the firm's: the live database with its companions, a restore's working
    // places and the backups. Backups leave them out, restores never write them, and a stored
    // path never deletes them.
    static bool isWorkingFile(const QString& topLevelName);
};
