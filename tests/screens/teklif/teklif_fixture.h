#pragma once

#include <QDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <QCoroTask>

#include <functional>

#include "db/database_helper.h"
#include "models/employee.h"
#include "models/teklif.h"
#include "models/teklif_kalemi.h"
#include "screens/settings/app_state_page_fixture.h"
#include "widgets/record_card_delegate.h"
#include "widgets/confirm_dialog.h"
#include "widgets/unsaved_changes_guard.h"
#include "services/undo_service.h"
#include "support/modal_driver.h"
#include "support/recording_share_channel.h"
#include "support/save_dialog_answer.h"

// The print preview of the host as a test sees it: keeps the PDF it was asked to show.
class RecordingPreviewChannel : public OrvantaNativeChannel {
public:
    QList<QByteArray> previews;

    QString name() const override { return QString::fromLatin1(OrvantaChannels::kPrinting); }
    void setListener(OrvantaChannelListener) override {}
    OrvantaChannelReply invoke(const QString& method, const QVariantMap& arguments) override
    {
        if (method != QStringLiteral("layoutPdf")) {
            return OrvantaChannelReply::failure(
                QString::fromLatin1(OrvantaChannels::kNotImplemented), method);
        }
        previews.append(arguments.value(QStringLiteral("bytes")).toByteArray());
        return OrvantaChannelReply::success(true);
    }
};

// The share channel and the print preview as the host's only channels.
class ShareAndPreviewRegistry : public OrvantaChannelRegistry {
public:
    ShareAndPreviewRegistry(RecordingShareChannel* share, RecordingPreviewChannel* preview)
        : m_share(share), m_preview(preview)
    {}
    OrvantaNativeChannel* channel(const QString& name) const override
    {
        if (name == m_share->name()) {
            return m_share;
        }
        return name == m_preview->name() ? m_preview : nullptr;
    }
    QStringList channelNames() const override { return {m_share->name(), m_preview->name()}; }

private:
    RecordingShareChannel* m_share;
    RecordingPreviewChannel* m_preview;
};

// The quote screens over a real AppState and database, pushed on a page stack.
class TeklifFixture : public AppStatePageFixture {
protected:
    void SetUp() override
    {
        AppStatePageFixture::SetUp();
        window.resize(520, 900);
        stack->resize(520, 900);
        NativeChannel::setRegistry(&channels);
    }
    void TearDown() override
    {
        for (const QString& key : UndoService::pendingKeys()) {
            UndoService::cancel(key);
        }
        NativeChannel::setRegistry(nullptr);
        AppStatePageFixture::TearDown();
    }

    qint64 customer(const QString& name)
    {
        return *db().persons().insertEmployee(Employee(name, QStringLiteral("musteri"))).id;
    }
    Teklif quote(qint64 customerId, double amount, qint64 date = 1709280000000,
                 TeklifDurumu status = TeklifDurumu::beklemede)
    {
        Teklif t(customerId, amount, date);
        t.status = status;
        t.createdAt = date;
        if (!db().persons().getEmployeeById(customerId)) {
            // A quote whose customer's row went long ago, stored as it was left.
            t.id = db().database().insert(QStringLiteral("teklifler"), t.toMap());
            return t;
        }
        return db().trade().insertTeklif(t);
    }
    TeklifKalemi line(qint64 teklifId, qint64 sira, const QString& description, double quantity,
                      double unitPrice, const QString& unit = QStringLiteral("m²"))
    {
        return db().trade().insertTeklifKalemi(
            TeklifKalemi(teklifId, sira, description, unit, quantity, unitPrice));
    }
    void loadPersons() { QCoro::waitFor(state->load()); }

    // Fills the line dialog that opens next and presses "Kaydet"; gives the texts the fields
    // held when it opened, and the errors shown, joined by "|". A dialog still open is closed.
    struct LineAnswer {
        QStringList opened;
        QStringList errors;
    };
    // `afterSave` runs once "Kaydet" was pressed, for a test that answers the next dialog too.
    static std::unique_ptr<ModalDriver> answerLine(LineAnswer& answer, const QStringList& typed,
                                                   std::function<void()> afterSave = {})
    {
        return std::make_unique<ModalDriver>([&answer, typed, afterSave](QWidget* dialog) {
            const char* fields[] = {"kalemDescription", "kalemUnit", "kalemQuantity",
                                    "kalemUnitPrice"};
            for (int i = 0; i < 4; ++i) {
                auto* field = dialog->findChild<QLineEdit*>(QString::fromLatin1(fields[i]));
                answer.opened.append(field->text());
                if (i < typed.size() && typed[i] != QStringLiteral("=")) {
                    field->setText(typed[i]);
                }
            }
            dialog->findChild<QPushButton*>(QStringLiteral("kalemSave"))->click();
            if (afterSave) {
                afterSave();
            }
            for (const char* name :
                 {"kalemDescriptionError", "kalemQuantityError", "kalemUnitPriceError"}) {
                auto* error = dialog->findChild<QLabel*>(QString::fromLatin1(name));
                if (error->isVisibleTo(dialog)) {
                    answer.errors.append(error->text());
                }
            }
            if (dialog->isVisible()) {
                static_cast<QDialog*>(dialog)->reject();
            }
        });
    }

    // Clicks the menu mark of the card in `row` and gives the menu it opens.
    static QMenu* openCardMenu(QListView* list, int row)
    {
        // A menu closed earlier may still wait for its deletion.
        qDeleteAll(list->window()->findChildren<QMenu*>(QStringLiteral("teklifMenu")));
        const QRect card = list->visualRect(list->model()->index(row, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          RecordCardDelegate::trailingRect(card).center());
        return list->window()->findChild<QMenu*>(QStringLiteral("teklifMenu"));
    }
    static QStringList actionNames(QMenu* menu)
    {
        QStringList names;
        for (QAction* action : menu->actions()) {
            names.append(action->text());
        }
        return names;
    }

    RecordingShareChannel share;
    SaveDialogAnswer saved;
    RecordingPreviewChannel preview;
    ShareAndPreviewRegistry channels{&share, &preview};
};
