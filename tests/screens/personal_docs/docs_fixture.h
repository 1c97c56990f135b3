#pragma once

#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QTest>

#include <optional>

#include <QCoroTask>
#include <zip.h>

#include "engine/category_store.h"
#include "screens/personal_docs/employee_docs_screen.h"
#include "screens/settings/app_state_page_fixture.h"
#include "services/native_channel.h"
#include "services/storage_service.h"
#include "support/recording_share_channel.h"
#include "support/text_pdf_fixture.h"
#include "utils/app_paths.h"
#include "widgets/card_list_model.h"
#include "widgets/card_list_view.h"

// The host's printing channel as the folder sees it: no printer list, so a direct print asks
// the platform's picker, which answers "Ofis"; every job and dialog print is kept.
class RecordingPrinting : public OrvantaNativeChannel {
public:
    QList<QByteArray> dialogPrints;
    QList<QByteArray> directPrints;

    QString name() const override { return QString::fromLatin1(OrvantaChannels::kPrinting); }
    void setListener(OrvantaChannelListener) override {}
    // printPdf is kept as a direct print and layoutPdf as a dialog print, each with the bytes it
    // was given. A method not handled here gets a failure that carries its name, so an unexpected
    // call does not pass as a success.
    OrvantaChannelReply invoke(const QString& method, const QVariantMap& arguments) override
    {
        const QByteArray bytes = arguments.value(QStringLiteral("bytes")).toByteArray();
        if (method == QStringLiteral("listPrinters")) {
            return OrvantaChannelReply::success(QVariantList());
        }
        if (method == QStringLiteral("pickPrinter")) {
            return OrvantaChannelReply::success(QVariantMap{{QStringLiteral("name"), "Ofis"}});
        }
        if (method == QStringLiteral("printPdf")) {
            directPrints.append(bytes);
            return OrvantaChannelReply::success(true);
        }
        if (method == QStringLiteral("layoutPdf")) {
            dialogPrints.append(bytes);
            return OrvantaChannelReply::success(true);
        }
        return OrvantaChannelReply::failure(QString::fromLatin1(OrvantaChannels::kNotImplemented),
                                            method);
    }
};

// The share and printing channels together, as the host registers them.
class DocsChannels : public OrvantaChannelRegistry {
public:
    // Registers itself for the whole program, and the destructor clears the registry again. Two
    // instances must not overlap, since the first to go would clear it for the other too.
    DocsChannels() { NativeChannel::setRegistry(this); }
    ~DocsChannels() override { NativeChannel::setRegistry(nullptr); }

    OrvantaNativeChannel* channel(const QString& name) const override
    {
        if (name == share.name()) {
            // The lookup is const, but callers get a channel they can change. The cast holds as
            // long as the DocsChannels object itself is not const, as in the fixture.
            return const_cast<RecordingShareChannel*>(&share);
        }
        if (name == printing.name()) {
            return const_cast<RecordingPrinting*>(&printing);
        }
        return nullptr;
    }
    QStringList channelNames() const override { return {share.name(), printing.name()}; }

    RecordingShareChannel share;
    RecordingPrinting printing;
};

// A person's folder over a real AppState and database, with stored PDF files.
class DocsFixture : public AppStatePageFixture {
protected:
    void SetUp() override
    {
        AppStatePageFixture::SetUp();
        // The store is reached through static calls and is not part of the fixture, so it is reset
        // before each test and tracking is then switched off.
        CategoryStore::resetToBuiltIns();
        trackOnly({});
        channels.emplace();
    }
    void TearDown() override
    {
        // Unregisters the channels before the base fixture is taken down, the reverse of SetUp().
        channels.reset();
        AppStatePageFixture::TearDown();
    }

    // Writes back each category, so those not named lose their tracking; a name that matches no
    // category has no effect.
    static void trackOnly(const QStringList& names)
    {
        for (DocCategory category : CategoryStore::categories()) {
            category.tracked = names.contains(category.name);
            CategoryStore::addOrUpdate(category);
        }
    }

    Employee addPerson(const QString& name)
    {
        return db().persons().insertEmployee(Employee(name, QStringLiteral("calisan")));
    }

    // A document with a real PDF file of `pages` pages stored under the person's folder.
    DocumentRecord addDocument(const std::optional<Employee>& person, const QString& title,
                               const QString& type, int pages = 1,
                               std::optional<qint64> expiry = std::nullopt)
    {
        QStringList texts;
        for (int page = 1; page <= pages; ++page) {
            texts.append(QStringLiteral("%1 sayfa %2").arg(title).arg(page));
        }
        // The file is stored first because the record needs its path. The file name is read back
        // from that path and not built from the title, so it matches the disk. An empty title asks
        // for "belge.pdf"; without a person neither file nor record gets an owner.
        const QString path = StorageService::saveDocument(
            makeTextPdf(texts), person ? person->id : std::nullopt,
            (title.isEmpty() ? QStringLiteral("belge") : title) + QStringLiteral(".pdf"));
        DocumentRecord document(title, path, type, QFileInfo(path).fileName(), QString(), pages,
                                std::nullopt, expiry, person ? person->id : std::nullopt);
        return db().documents().insertDocument(document);
    }

    // Loads the state at this point, so persons and documents have to be added before the call.
    void open(const std::optional<Employee>& person)
    {
        QCoro::waitFor(state->load());
        screen = new EmployeeDocsScreen(*state, person);
        push(screen);
        ASSERT_TRUE(QTest::qWaitFor([this] { return !screen->isLoading(); }));
    }

    // A missing label gives "<yok>", so the test fails with a readable comparison instead of using
    // a null pointer.
    QString label(const char* name) const
    {
        const auto* found = screen->findChild<QLabel*>(QString::fromLatin1(name));
        return found ? found->text() : QStringLiteral("<yok>");
    }

    QStringList texts(const char* name) const
    {
        QStringList all;
        for (const QLabel* found : screen->findChildren<QLabel*>(QString::fromLatin1(name))) {
            all.append(found->text());
        }
        return all;
    }

    QString subtitle(int row) const
    {
        return screen->model()->index(row).data(CardListModel::SubtitleRole).toString();
    }

    // The entries of the card menu of `row` as "key:label", in menu order.
    QStringList menuEntries(int row) const
    {
        emit screen->list()->trailingClicked(screen->model()->index(row), QPoint(10, 10));
        // The menu is looked up as soon as the signal returns, so the screen has to show it
        // without blocking.
        auto* menu = screen->findChild<QMenu*>(QStringLiteral("docMenu"));
        if (!menu) {
            ADD_FAILURE() << "no card menu";
            return {};
        }
        QStringList entries;
        for (const QAction* action : menu->actions()) {
            entries.append(action->objectName() + u':' + action->text());
        }
        menu->close();
        return entries;
    }

    // Files the program wrote into its tools folder.
    static QStringList outputs()
    {
        // A folder that does not exist gives an empty list, the same as one without files.
        return QDir(QDir(AppPaths::programDir()).filePath(QStringLiteral("araclar")))
            .entryList(QDir::Files, QDir::Name);
    }

    // The entry names of a ZIP file, sorted, read with libzip.
    static QStringList zipEntries(const QString& path)
    {
        int error = 0;
        zip_t* archive = zip_open(path.toLocal8Bit().constData(), ZIP_RDONLY, &error);
        if (!archive) {
            ADD_FAILURE() << "cannot open " << path.toStdString();
            return {};
        }
        QStringList names;
        for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i) {
            // The name belongs to the archive, so it is copied into a QString before zip_close()
            // frees it.
            names.append(QString::fromUtf8(zip_get_name(archive, zip_uint64_t(i), 0)));
        }
        zip_close(archive);
        // Sorted, so comparisons do not depend on the order in which entries were packed.
        names.sort();
        return names;
    }

    // Optional, so that registration starts in SetUp() and ends in TearDown() and not with the
    // fixture object.
    std::optional<DocsChannels> channels;
    QPointer<EmployeeDocsScreen> screen;
};
