/*
 * Builds the edit page for one equipment record and moves data between its widgets and the
 * operations layer. The constructor lays out the fields, fills them from a stored record and
 * starts load(), which brings the people, the service requests and the billed totals before the
 * form is shown. Edits go through markChanged(), and those that can move the next due date also
 * refresh the preview. formEkipman() is where the widgets become a record again; the preview, the
 * validation and the saving all use it. The history widgets are built only for a stored record, so
 * methods that run in both cases test for null first.
 */
#include "screens/ekipman/ekipman_editor.h"

#include <QButtonGroup>
#include <QDateTime>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

#include "engine/bakim_takibi_service.h"
#include "engine/equipment_marks.h"
#include "operations/equipment_operations.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "theme/material_shades.h"
#include "utils/clock.h"
#include "utils/turkish_format.h"
#include "widgets/choice_chips.h"
#include "widgets/confirm_question.h"
#include "widgets/divider_line.h"
#include "widgets/edge_layout.h"
#include "widgets/flow_layout.h"
#include "widgets/form_errors.h"
#include "widgets/hint_label.h"
#include "widgets/link_choice.h"
#include "widgets/module_subtitle_bar.h"
#include "widgets/record_table_model.h"
#include "widgets/record_tile_delegate.h"
#include "widgets/rows_tall_list.h"
#include "widgets/servis_style.h"
#include "widgets/still_shown.h"
#include "widgets/text_colour.h"
#include "widgets/unsaved_changes_guard.h"
#include "widgets/write_feedback.h"

namespace {

// Passed as the first and last day to both date rows, so a change here moves the range of the
// installation date and of the warranty end alike.
const QDate kFirstPickable(2000, 1, 1);
const QDate kLastPickable(2100, 1, 1);
// Black at 54 % for a date not yet due.
const QColor kNotDueGrey(0, 0, 0, 138);
// A card of the service history, its gaps included.
constexpr int kHistoryRowHeight = 60;

}  // namespace

const QList<EkipmanEditor::PeriodChoice>& EkipmanEditor::periodChoices()
{
    // Built on the first call and kept for the program's life, so the returned reference stays
    // valid. Months count as a flat 30 days: "6 ayda bir" is 180 days, not half a calendar year.
    static const QList<PeriodChoice> choices = {
        {QStringLiteral("Yok"), std::nullopt}, {QStringLiteral("1 ayda bir"), 30},
        {QStringLiteral("3 ayda bir"), 90},    {QStringLiteral("6 ayda bir"), 180},
        {QStringLiteral("Yılda bir"), 365},
    };
    return choices;
}

// An empty ekipman means a new piece: it decides the title, the delete button and whether a
// history is built. The parameter is moved into m_ekipman, so the body reads only the member.
EkipmanEditor::EkipmanEditor(std::optional<Ekipman> ekipman, QWidget* parent)
    : EditorPage(QStringLiteral("ekipmanEditor"), parent), m_ekipman(std::move(ekipman))
{
    const AppThemeData& theme = AppTheme::current();
    QVBoxLayout* column = buildForm(
        {.title = m_ekipman ? QStringLiteral("Ekipmanı Düzenle") : QStringLiteral("Yeni Ekipman"),
         .footSave = true,
         .loads = true,
         .barActions = [this, &theme](QWidget* content) -> QList<QWidget*> {
             // A new piece has nothing stored to delete, so its bar gets no button.
             if (!m_ekipman) {
                 return {};
             }
             QToolButton* remove =
                 headToolButton(QStringLiteral("ekipmanDeleteButton"), QStringLiteral("delete"),
                                QStringLiteral("Sil"), content, theme.scheme.error);
             connect(remove, &QToolButton::clicked, this, [this] { deleteEquipment(); });
             return {remove};
         }});
    QWidget* form = formPage();
    // The fields' captions.
    const QFont caption = theme.font(13, 600);

    column->addWidget(fontLabel(QStringLiteral("Müşteri *"), caption, form));
    m_customer = new LinkChoice(QStringLiteral("ekipmanCustomerChoice"), form);
    m_customer->setPlaceholderText(QStringLiteral("Müşteri seçin"));
    column->addWidget(m_customer);
    // Connected before setStored() runs below, unlike the text fields' signals; if picked were
    // emitted while the stored customer is set, the page would open as changed.
    connect(m_customer, &LinkChoice::picked, this, &EkipmanEditor::markChanged);

    column->addWidget(fontLabel(QStringLiteral("Ekipman adı *"), caption, form));
    m_name = new QLineEdit(form);
    m_name->setObjectName(QStringLiteral("ekipmanNameField"));
    m_name->setPlaceholderText(QStringLiteral("ör. Split Klima, Jeneratör"));
    column->addWidget(m_name);

    column->addWidget(fontLabel(QStringLiteral("Seri No (opsiyonel)"), caption, form));
    m_serial = new QLineEdit(form);
    m_serial->setObjectName(QStringLiteral("ekipmanSerialField"));
    column->addWidget(m_serial);

    // The day's title, then its button at the row's end.
    const auto addDateRow = [&](const QString& title, const QString& name) {
        auto* row = new QHBoxLayout;
        // Stretch 1 gives the title the spare width, which leaves the day's button at the end of
        // the row.
        row->addWidget(new QLabel(title, form), 1);
        column->addLayout(row);
        DayRow* day = addDayRow(
            row,
            {.name = name,
             .emptyText = QStringLiteral("Belirtilmedi"),
             .dayText =
                 [](const QDate& day) { return TurkishFormat::formatLongDate(day.startOfDay()); },
             .first = kFirstPickable,
             .last = kLastPickable});
        // At the row's end the button keeps the text button's own look, not the left-aligned
        // one of a day row of its own.
        day->button()->setStyleSheet(QString());
        // nextDue() is handed the whole form record, dates included, so a picked day recomputes
        // the preview as well.
        connect(day, &DayRow::picked, this, [this] {
            markChanged();
            showPreview();
        });
        return day;
    };
    m_kurulum = addDateRow(QStringLiteral("Kurulum tarihi"), QStringLiteral("kurulumDateRow"));
    m_garanti =
        addDateRow(QStringLiteral("Garanti bitiş tarihi"), QStringLiteral("garantiDateRow"));

    column->addWidget(fontLabel(QStringLiteral("Periyodik Bakım"), theme.font(14, 600), form));
    auto* chipHolder = new QWidget(form);
    auto* chips = new FlowLayout(chipHolder, 0, 8, 8);
    // Each chip's id is its days, "Yok" being 0.
    QList<std::pair<int, QString>> periods;
    // The days travel as button ids: 90 here becomes the id of a chip, a click passes 90 to
    // choosePeriod(), and showPeriod() finds the chip again with button(90). The day counts must
    // therefore differ from each other, and no real period may be 0.
    for (const PeriodChoice& choice : periodChoices()) {
        periods.append({int(choice.days.value_or(0)), choice.label});
    }
    m_periodChips = ::addChoiceChips(chips, chipHolder, periods, QStringLiteral("periodChip_"));
    // idClicked comes from clicks and not from setChecked(), so showPeriod() can check a chip
    // without calling choosePeriod() again.
    connect(m_periodChips, &QButtonGroup::idClicked, this, [this](int days) {
        choosePeriod(days == 0 ? std::nullopt : std::optional<qint64>(days));
    });
    column->addWidget(chipHolder);

    m_preview = namedLabel(QStringLiteral("bakimPreview"), form);
    column->addWidget(m_preview);

    column->addWidget(fontLabel(QStringLiteral("Not (opsiyonel)"), caption, form));
    m_note = addTextBox(column, QStringLiteral("ekipmanNoteField"));

    if (m_ekipman) {
        m_history = new QWidget(form);
        QVBoxLayout* history = paddedColumn(m_history, QMargins(0, 8, 0, 0));
        addDivider(history, m_history, theme.edge.name());
        auto* heading = new QHBoxLayout;
        heading->addWidget(
            fontLabel(QStringLiteral("Servis Geçmişi"), theme.font(15, 600), m_history), 1);
        m_historyTotal =
            namedLabel(QStringLiteral("servisGecmisiToplam"), theme.font(13, 600), m_history);
        heading->addWidget(m_historyTotal);
        history->addLayout(heading);
        m_historyEmpty = namedLabel(QStringLiteral("servisGecmisiBos"), m_history,
                                    QStringLiteral("Bu ekipmana henüz servis verilmedi."));
        setTextColour(m_historyEmpty, theme.scheme.onSurfaceVariant);
        history->addWidget(m_historyEmpty);
        // The column order is bound to the delegate below, which reads column 0 as the title, 1 as
        // the subtitle and 2 as the trailing text.
        m_historyModel = new RecordTableModel<ServisTalebi>(
            {{QStringLiteral("Şikayet"),
              [](const ServisTalebi& t) {
                  // Without a complaint the state's label takes its place, so the card still has a
                  // title.
                  return t.sikayet.isEmpty() ? servisDurumuLabel(t.durum) : t.sikayet;
              }},
             {QStringLiteral("Tarih"),
              [](const ServisTalebi& t) -> QString {
                  return TurkishFormat::formatLongDate(t.olusturmaTarihi()) +
                         QStringLiteral(" · ") + servisDurumuLabel(t.durum);
              }},
             {QStringLiteral("Tutar"),
              [this](const ServisTalebi& t) {
                  // Looked up whenever the cell is asked for, so it follows m_totals. A request
                  // without an entry shows an empty text, not a zero amount.
                  const auto total = m_totals.constFind(t.id.value_or(0));
                  return total == m_totals.constEnd() ? QString()
                                                      : TurkishFormat::formatKurus(*total);
              }}},
            this);
        m_historyList = new QListView(m_history);
        m_historyList->setObjectName(QStringLiteral("servisGecmisiList"));
        m_historyList->setModel(m_historyModel);
        m_historyList->setFrameShape(QFrame::NoFrame);
        // Holds because the delegate gives each card the same height; cards of varying height
        // would need this off.
        m_historyList->setUniformItemSizes(true);
        m_historyList->setSelectionMode(QAbstractItemView::NoSelection);
        scrollsWithPage(m_historyList);
        // The state's symbol in its colour, the complaint over the date and the state, the
        // total when billed.
        auto* cards = new RecordTileDelegate(
            m_historyList,
            [this](const QModelIndex& index) -> std::optional<RecordTile> {
                const ServisTalebi* talep = m_historyModel->recordAt(index);
                if (!talep) {
                    return std::nullopt;
                }
                return RecordTile{.icon = ServisStyle::durumIcon(talep->durum),
                                  .color = ServisStyle::durumColor(talep->durum),
                                  .title = index.data().toString(),
                                  .subtitle = index.siblingAtColumn(1).data().toString(),
                                  .trailing = index.siblingAtColumn(2).data().toString(),
                                  .trailingSize = 13};
            },
            nullptr);
        cards->setRowHeight(kHistoryRowHeight);
        m_historyList->setItemDelegate(cards);
        history->addWidget(m_historyList);
        column->addWidget(m_history);
    }

    finishForm();

    if (m_ekipman) {
        // A customerId of 0 stands for no customer. It becomes an empty optional here, and
        // formEkipman() turns it back into 0.
        m_customer->setStored(m_ekipman->customerId ? std::optional(m_ekipman->customerId)
                                                    : std::nullopt);
        m_name->setText(m_ekipman->name);
        m_serial->setText(m_ekipman->serialNo);
        m_note->setPlainText(m_ekipman->note);
        m_kurulum->setValue(m_ekipman->kurulumTarihi);
        m_garanti->setValue(m_ekipman->garantiBitis);
        // m_period, not the checked chip, is what gets saved. A stored period of 45 days matches
        // no chip, yet it survives a save as long as no chip is clicked.
        m_period = m_ekipman->bakimPeriyoduGun;
    }
    // Needed for a new piece too: its empty period reads as 0 and checks the "Yok" chip.
    showPeriod();
    // The history has no rows yet at this point, so load() calls this again once the requests are
    // in.
    showPreview();
    // Set after the fields are filled, so that filling them changes nothing.
    connect(m_name, &QLineEdit::textChanged, this, [this] {
        markChanged();
        showPreview();
    });
    connect(m_serial, &QLineEdit::textChanged, this, &EkipmanEditor::markChanged);
    connect(m_note, &QPlainTextEdit::textChanged, this, &EkipmanEditor::markChanged);
    // A QCoro task starts at once and runs on after its returned object is dropped, so the result
    // can be ignored here.
    load();
}

// Reads what the form needs and then shows the form or the failure. The page can be destroyed
// during the co_await, so results stay in locals until self has been checked.
QCoro::Task<> EkipmanEditor::load()
{
    const QPointer<QWidget> self(this);
    EquipmentOperations::EditorData data;
    std::exception_ptr failure;
    try {
        data = co_await EquipmentOperations::editorData(m_ekipman ? m_ekipman->id : std::nullopt);
    } catch (...) {
        // Kept instead of handled here, so that success and failure both pass the check of self
        // before a member is touched.
        failure = std::current_exception();
    }
    if (!self) {
        co_return;
    }
    m_loading = false;
    if (failure) {
        // The lambda starts the read again. It must set m_loading itself, because the flag was
        // cleared just above and its initial value covers only the first run.
        showForm(failure, QStringLiteral("ekipmanEditorError"), [this] {
            m_loading = true;
            load();
        });
        co_return;
    }
    // The totals go in before the rows, because the "Tutar" column looks them up as soon as the
    // list asks for its cells.
    m_totals = std::move(data.totals);
    if (m_historyModel) {
        m_historyModel->setRows(std::move(data.requests));
    }
    m_customer->offer(data.people, &Employee::fullName);
    showHistory();
    showPreview();
    showForm();
    if (!m_ekipman) {
        m_name->setFocus();
    }
}

void EkipmanEditor::markChanged()
{
    guard()->setDirty(true);
}

void EkipmanEditor::showPeriod()
{
    // A stored period that no chip offers leaves every chip off until one is chosen.
    const qint64 days = m_period.value_or(0);
    // button() takes an int, so a larger value must not be narrowed blindly: 4294967326 would
    // become 30 and light "1 ayda bir". Such a value is treated like a period without a chip.
    if (QAbstractButton* chip =
            std::in_range<int>(days) ? m_periodChips->button(int(days)) : nullptr) {
        chip->setChecked(true);
    } else if (QAbstractButton* checked = m_periodChips->checkedButton()) {
        // An exclusive group does not let its checked button be unchecked, so exclusivity is
        // lifted for this one call and restored at once.
        m_periodChips->setExclusive(false);
        checked->setChecked(false);
        m_periodChips->setExclusive(true);
    }
}

void EkipmanEditor::showPreview()
{
    std::optional<QDateTime> due;
    // The preview needs both a stored piece and a period; a new piece shows none, even after a
    // period is chosen.
    if (m_ekipman && m_period) {
        const QList<ServisTalebi> requests =
            m_historyModel ? m_historyModel->rows() : QList<ServisTalebi>();
        // Works on the form's values and not on the stored record, so the date follows edits that
        // are not saved yet.
        due = BakimTakibiService::nextDue(formEkipman(), requests);
    }
    m_preview->setVisible(due.has_value());
    if (!due) {
        m_preview->clear();
        return;
    }
    const qint64 now = Clock::nowMs();
    // A due date equal to the present moment already counts as due and gets the heavier font and
    // the orange.
    const bool isDue = due->toMSecsSinceEpoch() <= now;
    m_preview->setFont(AppTheme::current().font(13, isDue ? 600 : 400));
    const QColor color = isDue ? Shade::orange800 : kNotDueGrey;
    // HexArgb keeps the alpha: kNotDueGrey becomes #8a000000. The plain name() would give #000000,
    // a full black.
    m_preview->setStyleSheet(QStringLiteral("color: %1;").arg(color.name(QColor::HexArgb)));
    m_preview->setText(EquipmentMarks::previewLine(*due, now));
}

void EkipmanEditor::showHistory()
{
    if (!m_history) {
        return;
    }
    const QList<ServisTalebi>& requests = m_historyModel->rows();
    // The total appears once a request is completed, whatever the sum is: a completed request with
    // no amount still brings up the line, with a total of 0.
    const bool anyBilled = std::any_of(requests.begin(), requests.end(), [](const ServisTalebi& t) {
        return t.durum == ServisDurumu::tamamlandi;
    });
    // Adds up every entry of m_totals in whole kuruş, so nothing is rounded: 15000 and 2550 give
    // 17550, which is 175.50 lira.
    qint64 total = 0;
    for (const qint64 amount : std::as_const(m_totals)) {
        total += amount;
    }
    m_historyTotal->setText(
        anyBilled ? QStringLiteral("Toplam: ") + TurkishFormat::formatKurus(total) : QString());
    m_historyTotal->setVisible(anyBilled);
    m_historyEmpty->setVisible(requests.isEmpty());
    m_historyList->setVisible(!requests.isEmpty());
    // The page scrolls, not the history: the list is as tall as its cards.
    fitToRows(m_historyList, int(requests.size()), kHistoryRowHeight, 2);
}

// An empty value removes the period. m_period is set first because both refreshes below read it;
// choosing the same period again still marks the page as changed.
void EkipmanEditor::choosePeriod(std::optional<qint64> days)
{
    m_period = days;
    markChanged();
    showPeriod();
    showPreview();
}

Ekipman EkipmanEditor::formEkipman() const
{
    // Trimming happens here, so a name made of blanks counts as empty in validate() and outer
    // spaces are not saved.
    Ekipman ekipman(m_customer->chosenId().value_or(0), m_name->text().trimmed());
    // The id and createdAt have no field on the form and are carried over from the stored record.
    // A new piece has no id, and its createdAt is the time of this call, so the saved stamp is
    // taken when write() runs.
    ekipman.id = m_ekipman ? m_ekipman->id : std::nullopt;
    ekipman.serialNo = m_serial->text().trimmed();
    ekipman.kurulumTarihi = m_kurulum->value();
    ekipman.garantiBitis = m_garanti->value();
    ekipman.bakimPeriyoduGun = m_period;
    ekipman.note = m_note->toPlainText().trimmed();
    ekipman.createdAt = m_ekipman ? m_ekipman->createdAt : Clock::nowMs();
    return ekipman;
}

bool EkipmanEditor::validate()
{
    const Ekipman ekipman = formEkipman();
    if (!ekipman.name.isEmpty() && ekipman.customerId != 0) {
        return true;
    }
    // Names just the fields at fault, with null for a good one: a name without a customer passes
    // {nullptr, m_customer}.
    return FormErrors::refuse(this, QStringLiteral("Ekipman adı ve müşteri seçimi gerekli."),
                              {ekipman.name.isEmpty() ? m_name : nullptr,
                               ekipman.customerId == 0 ? m_customer : nullptr});
}

QCoro::Task<bool> EkipmanEditor::write()
{
    // On a failure the reason shows and the page keeps what was typed.
    return storeTelling(EquipmentOperations::save(formEkipman()),
                        [this](const Ekipman&) { emit done(); });
}

QCoro::Task<> EkipmanEditor::deleteEquipment()
{
    // Nothing is deleted for a piece without a stored id, nor while a save is still running.
    if (!m_ekipman || !m_ekipman->id || isSaving()) {
        co_return;
    }
    const QPointer<QWidget> self(this);
    // The question comes first and the check of self second, because the page may have gone while
    // the question was open.
    if (!confirmQuestion(this, QStringLiteral("Ekipmanı sil?"),
                         QStringLiteral("Bu ekipmana bağlı geçmiş servis talepleri etkilenmez, "
                                        "sadece bu kayıt silinir."),
                         QStringLiteral("Sil")) ||
        !isStillShown(self)) {
        co_return;
    }
    // A refused deletion keeps the page, its reason in a snack: the piece is still stored.
    const bool deleted =
        co_await awaitDone(self, EquipmentOperations::deleteEquipment(*m_ekipman->id));
    // Leaves without touching the page again and without emitting done(), so listeners hear only
    // of a deletion that happened.
    if (!deleted) {
        co_return;
    }
    emit done();
    guard()->closePage();
}
