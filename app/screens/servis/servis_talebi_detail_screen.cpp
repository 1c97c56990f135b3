/*
 * Shows one service request and lets the user work on it: status steps, quote, rating, checklist,
 * photos, signature, parts and the closing invoice. load() reads the request and its related
 * records into members, then rebuild() makes a fresh page from them, so the section builders need
 * m_talep to be set and keep no state of their own. Handlers leave those members alone: they send
 * a change through ServiceOperations, and another load() brings the stored result back. Waiting
 * work runs in coroutines during which the screen may be closed, hence the QPointer guards taken
 * before a wait.
 */
#include "screens/servis/servis_talebi_detail_screen.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPixmapCache>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "engine/servis_service.h"
#include "operations/service_operations.h"
#include "providers/app_state.h"
#include "screens/servis/choice_dialog.h"
#include "screens/servis/completion_dialog.h"
#include "screens/servis/parca_dialog.h"
#include "screens/servis/servis_durum_timeline.h"
#include "screens/servis/servis_formu_sheet.h"
#include "screens/servis/servis_talebi_editor.h"
#include "screens/servis/signature_capture_screen.h"
#include "screens/servis/teklif_dialog.h"
#include "services/servis_talebi_changes.h"
#include "services/ui/cross_platform_picker.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "theme/material_shades.h"
#include "theme/plain_text_style.h"
#include "utils/app_error.h"
#include "utils/app_paths.h"
#include "utils/clock.h"
#include "utils/friendly_error.h"
#include "utils/photo_reader.h"
#include "utils/turkish_format.h"
#include "widgets/busy_spinner.h"
#include "widgets/drop_later.h"
#include "widgets/edge_layout.h"
#include "widgets/flow_layout.h"
#include "widgets/hint_label.h"
#include "widgets/module_subtitle_bar.h"
#include "widgets/page_stack.h"
#include "widgets/page_title_bar.h"
#include "widgets/progress_work.h"
#include "widgets/rounded_panel.h"
#include "widgets/scroll_page.h"
#include "widgets/servis_style.h"
#include "widgets/sheet_exits.h"
#include "widgets/snack_bar.h"
#include "widgets/still_shown.h"
#include "widgets/text_column.h"
#include "widgets/variant_button.h"
#include "widgets/write_feedback.h"
#include "widgets/write_from_dialog.h"

namespace {

// Shared by the photo tiles, the two add tiles, the scaling in thumbnail() and the place of the
// remove mark, so the tiles stay one size when it changes.
constexpr int kThumbSize = 84;

// A section's title over its lines, named `name` where one is given.
QLabel* heading(const QString& text, QWidget* parent, const QString& name = {})
{
    return namedLabel(name, AppTheme::current().font(14, 600), parent, text);
}

// A section's title at the end of `column`; on an open request a flat button at its end, the
// icon in the primary colour, whose click runs `run`.
void addHeadingRow(QVBoxLayout* column, QWidget* parent, const QString& title, bool editable,
                   const QString& icon, const QString& text, const char* name,
                   const std::function<void()>& run)
{
    // The title takes the stretch, which pushes the button to the right edge. On a closed request
    // the row holds the title alone.
    auto* row = new QHBoxLayout;
    row->addWidget(heading(title, parent), 1);
    if (editable) {
        auto* action =
            namedButton(QString::fromLatin1(name), parent, text,
                        MaterialIcons::icon(icon, AppTheme::current().scheme.primary, 18));
        action->setFlat(true);
        // connect copies `run`, so the reference parameter need not outlive this call. With the
        // button as context the connection ends with the button, which matters because the page is
        // replaced after writes.
        QObject::connect(action, &QPushButton::clicked, action, run);
        row->addWidget(action);
    }
    column->addLayout(row);
}

// The white cross on a dark round at the top right of a picture `width` wide.
QToolButton* removeMark(QWidget* picture, int width, const char* name)
{
    // A child of the picture placed by hand, outside any layout, so it lies over the image and
    // goes away with it.
    auto* remove = new QToolButton(picture);
    remove->setObjectName(QString::fromLatin1(name));
    remove->setIcon(MaterialIcons::icon(QStringLiteral("close"), Qt::white, 14));
    remove->setStyleSheet(QStringLiteral("background: rgba(0,0,0,0.6); border-radius: 10px;"));
    // The 20 pixel round ends 2 pixels short of the right edge: for a width of 84 it spans 62 to
    // 82, for the signature's 224 it spans 202 to 222.
    remove->setGeometry(width - 22, 2, 20, 20);
    return remove;
}

// The change, then the other screens told of it once it is stored.
QCoro::Task<> thenNotify(QCoro::Task<> change, AppState* state)
{
    // If the change throws, the exception leaves here and the signal below is not sent, so other
    // screens are not told of something that was not stored.
    co_await std::move(change);
    emit state->changed();
}

// A button in `variant`'s look at the end of `into`; a click runs `run`.
QPushButton* addButton(QLayout* into, QWidget* parent, const QString& text, const char* name,
                       const std::function<void()>& run,
                       const QString& variant = QStringLiteral("filled"))
{
    // The button is returned so that a caller can still give it a style or an icon, as the cancel,
    // reject and complete buttons do.
    QPushButton* button = variantButton(QString::fromLatin1(name), variant, parent, text);
    QObject::connect(button, &QPushButton::clicked, button, run);
    into->addWidget(button);
    return button;
}

// A photo sent from a client is stored relative to the program folder.
QString photoFile(const QString& path)
{
    // A relative path such as photos/a.jpg gets the program folder in front of it; an absolute
    // path is returned unchanged. Both the thumbnails and the PDF form resolve photos through
    // here, so they open the same file.
    return QFileInfo(path).isRelative() ? AppPaths::programDir() + QLatin1Char('/') + path : path;
}

// The C locale fixes the decimal point whatever the system language, which the search for a point
// below relies on. The shortest form gives 2 for 2.0, so the decimal has to be put back, while
// 0.125 already has its point and stays as it is.
QString quantityText(double miktar)
{
    // A plain decimal number with at least one decimal: 2.0, 1.5.
    QString text = QLocale::c().toString(miktar, 'f', QLocale::FloatingPointShortest);
    if (!text.contains(QLatin1Char('.'))) {
        text += QStringLiteral(".0");
    }
    return text;
}

// The page is rebuilt after every write: a photo file, never rewritten under its stamped
// name, is read and scaled once and not on each star or tick.
QPixmap thumbnail(const QString& path)
{
    // QPixmapCache is shared by the whole application, so the prefix keeps these small squares
    // apart from other pictures cached under the same path.
    const QString key = QStringLiteral("servisThumb:") + path;
    QPixmap thumb;
    if (QPixmapCache::find(key, &thumb)) {
        return thumb;
    }
    const QSize square(kThumbSize, kThumbSize);
    const QImage picture = PhotoReader::read(photoFile(path), square, PhotoReader::Fit::Cover);
    // A failed read is not put in the cache, so the file is tried again at the next rebuild. The
    // caller draws a grey tile for the null pixmap.
    if (picture.isNull()) {
        return {};
    }
    // Expanding makes the shorter side fit and lets the longer one run over: an image of 400 × 300
    // given to this call becomes 112 × 84, so no empty strip is left in the tile.
    thumb = QPixmap::fromImage(
        picture.scaled(square, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation));
    QPixmapCache::insert(key, thumb);
    return thumb;
}

}  // namespace

using ServisStyle::caption;

// Sets up just the loading page: title, spinner, hidden message and hidden retry button. It stays
// in the stack for the life of the screen, and rebuild() puts the real page beside it once a read
// succeeds.
ServisTalebiDetailScreen::ServisTalebiDetailScreen(AppState& state, qint64 id, QWidget* parent)
    : QWidget(parent), m_state(state), m_id(id)
{
    setObjectName(QStringLiteral("servisTalebiDetailScreen"));
    auto* outer = edgeColumn(this);
    m_stack = new QStackedWidget(this);
    outer->addWidget(m_stack);
    auto* loading = new QWidget(m_stack);
    auto* loadingColumn = new QVBoxLayout(loading);
    loadingColumn->addWidget(new PageTitleBar(QStringLiteral("Servis Talebi"), loading));
    loadingColumn->addStretch();
    m_spinner = new BusySpinner(36, loading);
    loadingColumn->addWidget(m_spinner, 0, Qt::AlignCenter);
    m_message = wrappedLabel(QString(), loading, QStringLiteral("detailMessage"));
    m_message->setAlignment(Qt::AlignCenter);
    m_message->hide();
    loadingColumn->addWidget(m_message);
    // A failed read is tried again from here: the page has nothing else to offer yet.
    m_retry = namedButton(QStringLiteral("detailRetry"), loading, QStringLiteral("Tekrar Dene"));
    m_retry->hide();
    // Brings the loading page back to its waiting look before reading again, since
    // showLoadFailure() has hidden the spinner and shown the message.
    connect(m_retry, &QPushButton::clicked, this, [this] {
        m_message->hide();
        m_retry->hide();
        m_spinner->show();
        load();
    });
    loadingColumn->addWidget(m_retry, 0, Qt::AlignCenter);
    loadingColumn->addStretch();
    m_stack->addWidget(loading);
    // The read starts when control is back in the event loop, after construction is finished. With
    // `this` as context the call is dropped if the screen is deleted before then.
    QTimer::singleShot(0, this, [this] { load(); });
}

// The sum of the parts without the labour fee: the second argument is 0, and the invoice summary
// adds iscilikUcreti itself. CompletionDialog is given this same sum.
double ServisTalebiDetailScreen::parcaToplami() const
{
    return ServisService::computeTotal(m_parts, 0);
}

// Reads everything the page shows in one request and rebuilds from it. Used for the first showing,
// for the retry and after writes. Some callers drop the returned task without awaiting it, so
// errors are handled in here instead of being passed on.
QCoro::Task<> ServisTalebiDetailScreen::load()
{
    // Taken before the wait, because the screen can be deleted while the read is under way; after
    // that no member may be touched, which is why both the failure path and the normal path test
    // it first.
    const QPointer<QWidget> self(this);
    std::optional<ServiceOperations::RequestPage> page;
    try {
        page = co_await ServiceOperations::page(m_id);
    } catch (...) {
        if (!self) {
            co_return;
        }
        const QString text = friendlyError(std::current_exception());
        // m_talep tells a first read from a later one. With nothing on show yet, the error takes
        // the loading page and offers the retry; with a page already built, that page stays and
        // the error passes by in a snack bar.
        if (!m_talep) {
            showLoadFailure(text);
            m_retry->show();
        } else {
            SnackBar::show(this, text);
        }
        co_return;
    }
    if (!self) {
        co_return;
    }
    // The read worked but found no such request. No retry is offered here, unlike after a failed
    // read, and a page that is already built stays as it is.
    if (!page) {
        if (!m_talep) {
            // Without a request there is nothing to wait for: say so instead of spinning.
            showLoadFailure(QStringLiteral("Servis talebi bulunamadı."));
        }
        co_return;
    }
    m_parts = page->parts;
    m_materialList = page->materials;
    // Cleared first so that a material missing from the new read does not linger. The list keeps
    // its order for ParcaDialog, while the map lets addParts() and the PDF form find a material by
    // the id stored in a part.
    m_materials.clear();
    for (const StokMalzeme& material : m_materialList) {
        m_materials.insert(material.id.value_or(0), material);
    }
    m_talep = page->talep;
    m_customer = page->customer;
    m_technician = page->technician;
    m_equipment = page->equipment;
    // Comes last, since the section builders read the members assigned above; called earlier it
    // would mix the new request with the old parts or names.
    rebuild();
}

void ServisTalebiDetailScreen::showLoadFailure(const QString& text)
{
    m_message->setText(text);
    m_message->show();
    m_spinner->hide();
}

// Prefers the name of the linked equipment and falls back on the description in the request. The
// fallback dereferences m_talep, so a caller must have made sure that a request is loaded.
QString ServisTalebiDetailScreen::deviceText() const
{
    if (m_equipment) {
        return m_equipment->name;
    }
    return m_talep->describedDevice();
}

// False before the first read as well as for a closed request, so it can be asked at any time. It
// decides on the edit button, the action row, the checklist boxes, and the buttons for photos, the
// signature and adding a part.
bool ServisTalebiDetailScreen::isEditable() const
{
    return m_talep && !ServisTalebiChanges::isClosed(*m_talep);
}

// False when there is no linked equipment. The answer depends on the clock at the moment of the
// call: the info card shows it as of the last rebuild, and complete() asks again when its dialog
// opens.
bool ServisTalebiDetailScreen::isUnderWarranty() const
{
    return m_equipment && m_equipment->garantiGecerli(Clock::nowMs());
}

// Replaces the whole page instead of updating widgets, so what is on show follows from the members
// alone. Needs m_talep, which the section builders dereference without a test. The order of the
// calls below is the order of the sections from top to bottom.
void ServisTalebiDetailScreen::rebuild()
{
    if (m_page) {
        // The pressed button may live on the old page: it leaves now and dies later.
        m_stack->removeWidget(m_page);
        dropLater(m_page);
    }
    m_page = new QWidget(m_stack);
    auto* outer = edgeColumn(m_page);
    outer->addWidget(buildTitleBar(m_page));
    const auto [scroll, content, column] = ScrollPage::column(m_page, {16, 8, 16, 24}, 10);
    outer->addWidget(scroll, 1);

    addStatusSection(column, content);
    addQuoteAndRating(column, content);
    addInfoCard(column, content);
    addActions(column, content);
    addChecklist(column, content);
    addPhotos(column, content);
    addSignature(column, content);
    addParts(column, content);
    column->addStretch();
    m_stack->addWidget(m_page);
    // Adding a widget to a stack that already has one does not bring it to the front, and the
    // loading page is still in there, so the new page has to be chosen explicitly.
    m_stack->setCurrentWidget(m_page);
}

QWidget* ServisTalebiDetailScreen::buildTitleBar(QWidget* parent)
{
    auto* bar = new QWidget(parent);
    auto* row = paddedRow(bar, QMargins(0, 0, 12, 0));
    row->addWidget(
        new PageTitleBar(m_customer ? m_customer->fullName : QStringLiteral("Servis Talebi"), this),
        1);
    // Makes a tool button at the end of the bar and returns it, so that each call below can
    // connect its own handler.
    const auto action = [&](const char* icon, const QString& tip, const char* name) {
        QToolButton* button =
            headToolButton(QString::fromLatin1(name), QString::fromLatin1(icon), tip, bar);
        row->addWidget(button);
        return button;
    };
    connect(action("picture_as_pdf", QStringLiteral("Servis Formu (PDF)"), "detailPdfButton"),
            &QToolButton::clicked, this, [this] { exportServisFormuPdf(); });
    connect(action("content_copy", QStringLiteral("Benzer Servis Oluştur"), "detailCopyButton"),
            &QToolButton::clicked, this, [this] { openEditor(true); });
    // The form and the copy are offered for a closed request too, since neither changes it;
    // editing is not.
    if (isEditable()) {
        connect(action("edit", QStringLiteral("Düzenle"), "detailEditButton"),
                &QToolButton::clicked, this, [this] { openEditor(false); });
    }
    return bar;
}

void ServisTalebiDetailScreen::addStatusSection(QVBoxLayout* column, QWidget* page)
{
    const AppThemeData& theme = AppTheme::current();
    // A reference into m_talep is enough here because the page is built without a wait, so no
    // load() can replace the request meanwhile. The click handlers run later and therefore capture
    // `this` or plain values instead.
    const ServisTalebi& talep = *m_talep;
    QVBoxLayout* text =
        ServisStyle::statusCard(talep.durum, QStringLiteral("detailStatusCard"), column, page);
    auto* labelRow = new QHBoxLayout;
    labelRow->addWidget(namedLabel(QStringLiteral("detailStatusLabel"), theme.font(15, 600), page,
                                   servisDurumuLabel(talep.durum)));
    if (talep.oncelik == ServisOnceligi::acil) {
        auto* urgent = new QLabel(QStringLiteral("ACİL"), page);
        urgent->setStyleSheet(
            QStringLiteral("background: %1; color: white; font-weight: bold; "
                           "font-size: 10pt; border-radius: 4px; padding: 1px 6px;")
                .arg(Shade::red700.name()));
        labelRow->addWidget(urgent);
    }
    labelRow->addStretch();
    text->addLayout(labelRow);
    text->addWidget(caption(talep.servisNo() + QStringLiteral(" · ") +
                                TurkishFormat::formatLongDateTimeMs(talep.olusturmaTs),
                            page));

    // A cancelled request has no place on the timeline, so it is left out and the status card
    // alone tells the state.
    if (talep.durum != ServisDurumu::iptal) {
        column->addWidget(new ServisDurumTimeline(talep.durum, page));
        if (talep.durum == ServisDurumu::sahaTamamlandi) {
            auto* line = namedLabel(QStringLiteral("detailFieldFinished"), page,
                                    QStringLiteral("Sahada bitti — ofis faturalamayı bekliyor"));
            line->setStyleSheet(
                QStringLiteral("color: %1; font-weight: 600;").arg(Shade::teal600.name()));
            column->addWidget(line);
        }
    }
    // The helper returns null when the request has no such line to show, so nothing is added then.
    if (QLabel* sla = ServisStyle::slaLine(talep, QStringLiteral("detailSla"), page)) {
        column->addWidget(sla);
    }
    if (talep.planlanmaTs) {
        auto* line = namedLabel(QStringLiteral("detailPlanned"), page,
                                QStringLiteral("Planlanan ziyaret: ") +
                                    TurkishFormat::formatLongDateTimeMs(*talep.planlanmaTs));
        line->setStyleSheet(QStringLiteral("color: %1;").arg(Shade::blueGrey600.name()));
        column->addWidget(line);
    }
    if (!talep.etiketler.isEmpty()) {
        auto* tags = new QWidget(page);
        auto* flow = new FlowLayout(tags, 0, 6, 6);
        for (const QString& tag : talep.etiketler) {
            auto* chip = namedLabel(QStringLiteral("detailTag"), tags, tag);
            chip->setStyleSheet(
                QStringLiteral("background: #E8EAF6; color: #283593; "
                               "border-radius: 10px; padding: 2px 10px;"));
            flow->addWidget(chip);
        }
        column->addWidget(tags);
    }
}

void ServisTalebiDetailScreen::addQuoteAndRating(QVBoxLayout* column, QWidget* page)
{
    const ServisTalebi& talep = *m_talep;
    // A quote without a stored amount is shown as zero money; the text is used by both the waiting
    // and the approved box.
    const QString amount = TurkishFormat::formatMoney(talep.teklifTutari.value_or(0));
    // Two of the answers get a box: a waiting quote with its two decision buttons, and an approved
    // one with its amount. With no quote, or with any other answer, nothing is drawn here.
    if (talep.onayDurumu == ServisOnayDurumu::bekliyor) {
        QFrame* quote = roundedPanel(page, QStringLiteral("quoteBox"), QStringLiteral("#E3F2FD"));
        auto* quoteColumn = new QVBoxLayout(quote);
        quoteColumn->addWidget(heading(QStringLiteral("Ön Teklif"), quote));
        quoteColumn->addWidget(new QLabel(QStringLiteral("Gönderilen tutar: ") + amount, quote));
        auto* note =
            wrappedLabel(QStringLiteral("Müşteri onayı bekleniyor — onaylanmadan teknisyene "
                                        "atama yapılamaz."),
                         quote);
        quoteColumn->addWidget(note);
        auto* answers = new QHBoxLayout;
        addButton(answers, quote, QStringLiteral("Müşteri Onayladı"), "quoteApproveButton",
                  [this] { teklifKarari(true); });
        addButton(
            answers, quote, QStringLiteral("Reddetti"), "quoteRejectButton",
            [this] { teklifKarari(false); }, QStringLiteral("outlined"))
            ->setStyleSheet(QStringLiteral("color: %1;").arg(Shade::red700.name()));
        quoteColumn->addLayout(answers);
        column->addWidget(quote);
    } else if (talep.onayDurumu == ServisOnayDurumu::onaylandi) {
        QFrame* approved =
            roundedPanel(page, QStringLiteral("quoteApprovedBox"), QStringLiteral("#E8F5E9"));
        auto* row = new QHBoxLayout(approved);
        row->addWidget(
            iconOnlyLabel(QStringLiteral("check_circle"), Shade::green800, 20, approved));
        row->addWidget(
            namedLabel(QStringLiteral("quoteApproved"), approved,
                       QStringLiteral("Müşteri teklifi onayladı (") + amount + QLatin1Char(')')),
            1);
        column->addWidget(approved);
    }

    // Satisfaction is asked for after the work, so the rating card appears on completed requests
    // and the others end here.
    if (talep.durum != ServisDurumu::tamamlandi) {
        return;
    }
    QFrame* rating =
        roundedPanel(page, QStringLiteral("ratingCard"), QStringLiteral("transparent"));
    auto* ratingColumn = new QVBoxLayout(rating);
    ratingColumn->addWidget(heading(QStringLiteral("Müşteri Memnuniyeti"), rating));
    auto* stars = new QHBoxLayout;
    // A missing rating counts as 0 and leaves all five stars empty. With a score of 3, stars 1 to
    // 3 are filled and 4 and 5 are outlines.
    const int score = int(talep.memnuniyetPuani.value_or(0));
    for (int n = 1; n <= 5; ++n) {
        QToolButton* star =
            headToolButton(QStringLiteral("star%1").arg(n),
                           n <= score ? QStringLiteral("star") : QStringLiteral("star_border"), {},
                           rating, Shade::amber600, 28);
        star->setCheckable(true);
        star->setChecked(n <= score);
        star->setIconSize(QSize(28, 28));
        // `n` is captured by value, as the loop variable is gone when the click comes. The icons
        // do not follow the click themselves; the filled stars change when the page is rebuilt
        // from the stored score.
        connect(star, &QToolButton::clicked, this, [this, n] { setMemnuniyet(n); });
        stars->addWidget(star);
    }
    stars->addStretch();
    ratingColumn->addLayout(stars);
    if (!talep.memnuniyetPuani) {
        ratingColumn->addWidget(
            caption(QStringLiteral("Müşteriyle görüşüp puan girin (opsiyonel)."), rating,
                    QStringLiteral("starsHint")));
    }
    column->addWidget(rating);
}

void ServisTalebiDetailScreen::addInfoCard(QVBoxLayout* column, QWidget* page)
{
    const ServisTalebi& talep = *m_talep;
    QFrame* info =
        roundedPanel(page, QStringLiteral("detailInfoCard"), QStringLiteral("transparent"));
    auto* infoColumn = new QVBoxLayout(info);
    QLabel* device = ServisStyle::addCaptioned(infoColumn, QStringLiteral("Cihaz"), deviceText(),
                                               info, false, QStringLiteral("detailDevice"));
    device->setFont(AppTheme::current().font(14, 600));
    // The line needs a known end of warranty; without one the card says nothing instead of
    // claiming that the warranty is over.
    if (m_equipment && m_equipment->garantiBitis) {
        const bool valid = isUnderWarranty();
        auto* warranty = namedLabel(
            QStringLiteral("warrantyLine"), info,
            valid ? QStringLiteral("Garanti kapsamında") : QStringLiteral("Garanti dışı"));
        warranty->setStyleSheet(QStringLiteral("color: %1; font-size: 12px;")
                                    .arg((valid ? Shade::green800 : Shade::red700).name()));
        infoColumn->addWidget(warranty);
    }
    ServisStyle::addCaptioned(infoColumn, QStringLiteral("Şikayet"),
                              talep.sikayet.isEmpty() ? QStringLiteral("—") : talep.sikayet, info,
                              true);
    ServisStyle::addCaptioned(infoColumn, QStringLiteral("Teknisyen"),
                              m_technician ? m_technician->fullName : QStringLiteral("Atanmadı"),
                              info, false, QStringLiteral("detailTechnician"));
    if (!talep.note.isEmpty()) {
        ServisStyle::addCaptioned(infoColumn, QStringLiteral("Teknisyen Notu"), talep.note, info,
                                  true, QStringLiteral("detailNote"));
    }
    column->addWidget(info);
}

// Offers the steps that fit the present status. A waiting request with no quote gets quote, assign
// and cancel; with an unanswered quote just cancel; once approved, assign and cancel. An assigned
// one gets start and cancel. Completion is not here but at the end of addParts().
void ServisTalebiDetailScreen::addActions(QVBoxLayout* column, QWidget* page)
{
    if (!isEditable()) {
        return;
    }
    const ServisTalebi& talep = *m_talep;
    const bool quotePending = talep.onayDurumu == ServisOnayDurumu::bekliyor;
    auto* row = new QWidget(page);
    auto* flow = new FlowLayout(row, 0, 8, 8);
    // The quote button needs onayDurumu to be empty, so a second quote cannot be sent from here
    // once one has been sent or answered.
    if (talep.durum == ServisDurumu::beklemede && !talep.onayDurumu) {
        addButton(
            flow, row, QStringLiteral("Ön Teklif Gönder"), "sendQuoteButton",
            [this] { sendTeklif(); }, QStringLiteral("outlined"));
    }
    // The same rule as the note in the quote box: no technician is assigned while the customer's
    // answer is outstanding. A request that had no quote at all may be assigned directly.
    if (talep.durum == ServisDurumu::beklemede && !quotePending) {
        addButton(flow, row, QStringLiteral("Teknisyene Ata"), "assignButton",
                  [this] { changeDurum(ServisDurumu::atandi); });
    }
    if (talep.durum == ServisDurumu::atandi) {
        addButton(flow, row, QStringLiteral("İşe Başla"), "startButton",
                  [this] { changeDurum(ServisDurumu::devamEdiyor); });
    }
    addButton(
        flow, row, QStringLiteral("İptal Et"), "cancelButton",
        [this] { changeDurum(ServisDurumu::iptal); }, QStringLiteral("outlined"))
        ->setStyleSheet(QStringLiteral("color: %1;").arg(Shade::red700.name()));
    column->addWidget(row);
}

void ServisTalebiDetailScreen::addChecklist(QVBoxLayout* column, QWidget* page)
{
    const QList<ChecklistItem>& items = m_talep->checklist;
    if (items.isEmpty()) {
        return;
    }
    // Gives the first number of the title: five items with two done read (2/5).
    const auto done = std::count_if(items.begin(), items.end(),
                                    [](const ChecklistItem& item) { return item.done; });
    column->addWidget(heading(QStringLiteral("Kontrol Listesi (%1/%2)").arg(done).arg(items.size()),
                              page, QStringLiteral("checklistTitle")));
    // The position in the list is the item's identity: it names the box and is what
    // toggleChecklistItem() sends to the store, so the boxes must follow the stored order without
    // sorting or filtering.
    for (int i = 0; i < items.size(); ++i) {
        auto* box = new QCheckBox(PlainTextStyle::buttonText(items[i].text), page);
        box->setObjectName(QStringLiteral("checklistItem_%1").arg(i));
        box->setChecked(items[i].done);
        box->setEnabled(isEditable());
        if (items[i].done) {
            QFont font = box->font();
            font.setStrikeOut(true);
            box->setFont(font);
            box->setStyleSheet(QStringLiteral("color: grey;"));
        }
        // clicked comes from the user alone and not from setChecked(), so filling in the stored
        // state above cannot start a write.
        connect(box, &QCheckBox::clicked, this,
                [this, i](bool done) { toggleChecklistItem(i, done); });
        column->addWidget(box);
    }
}

void ServisTalebiDetailScreen::addPhotos(QVBoxLayout* column, QWidget* page)
{
    column->addWidget(heading(QStringLiteral("Fotoğraflar"), page));
    auto* tiles = new QWidget(page);
    auto* flow = new FlowLayout(tiles, 0, 8, 8);
    const bool editable = isEditable();
    // A photo that cannot be read still gets its tile, with the path as tooltip and, on an open
    // request, the remove mark, so a broken entry can be recognised and taken out.
    for (const QString& path : m_talep->photos) {
        auto* thumb = namedLabel(QStringLiteral("photoThumb"), tiles);
        thumb->setFixedSize(kThumbSize, kThumbSize);
        thumb->setToolTip(path);
        const QPixmap picture = thumbnail(path);
        if (!picture.isNull()) {
            thumb->setPixmap(picture);
        } else {
            thumb->setStyleSheet(QStringLiteral("background: #EEEEEE; border-radius: 8px;"));
        }
        if (editable) {
            // The path is captured by value and names the photo to remove, so the click does not
            // depend on its position in the list.
            connect(removeMark(thumb, kThumbSize, "photoRemove"), &QToolButton::clicked, this,
                    [this, path] { removePhoto(path); });
        }
        flow->addWidget(thumb);
    }
    if (editable) {
        for (const auto& [icon, text, name] : {std::tuple{"photo_camera", "Çek", "photoCamera"},
                                               std::tuple{"photo", "Galeri", "photoGallery"}}) {
            auto* tile = new QToolButton(tiles);
            tile->setObjectName(QString::fromLatin1(name));
            tile->setFixedSize(kThumbSize, kThumbSize);
            tile->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
            tile->setIcon(MaterialIcons::icon(QString::fromLatin1(icon),
                                              AppTheme::current().scheme.primary, 28));
            tile->setIconSize(QSize(28, 28));
            // The label goes through UTF-8 because Çek holds a letter outside ASCII; the object
            // and icon names are plain ASCII, for which Latin-1 is enough.
            tile->setText(QString::fromUtf8(text));
            connect(tile, &QToolButton::clicked, this, &ServisTalebiDetailScreen::addPhoto);
            flow->addWidget(tile);
        }
    }
    column->addWidget(tiles);
}

// Shows the stored signature, or a hint when there is none. Whether a path exists also picks the
// button's icon and words, but a first capture and a new one run the same captureSignature().
void ServisTalebiDetailScreen::addSignature(QVBoxLayout* column, QWidget* page)
{
    const bool editable = isEditable();
    const std::optional<QString>& path = m_talep->imzaPath;
    addHeadingRow(column, page, QStringLiteral("Müşteri İmzası"), editable,
                  path ? QStringLiteral("edit") : QStringLiteral("draw"),
                  path ? QStringLiteral("Yeniden Al") : QStringLiteral("İmza Al"),
                  "signatureButton", [this] { captureSignature(); });
    if (!path) {
        column->addWidget(
            caption(QStringLiteral("Henüz imza alınmadı."), page, QStringLiteral("signatureNone")));
        return;
    }
    auto* frame = namedLabel(QStringLiteral("signatureImage"), page);
    // Four pixels more than the 220 × 110 box each way, which leaves two on every side: one for
    // the border and one of space.
    frame->setFixedSize(224, 114);
    frame->setStyleSheet(QStringLiteral("border: 1px solid #BDBDBD; border-radius: 8px;"));
    frame->setAlignment(Qt::AlignCenter);
    const QSize box(220, 110);
    // Unlike the photo tiles, the signature is fitted inside the box and not cropped: a 600 × 200
    // image becomes 220 × 73 and is centred in the frame.
    frame->setPixmap(QPixmap::fromImage(
        PhotoReader::read(*path, box).scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    if (editable) {
        connect(removeMark(frame, 224, "signatureClear"), &QToolButton::clicked, this,
                &ServisTalebiDetailScreen::clearSignature);
    }
    column->addWidget(frame);
}

// Lists the parts with their sum and ends with what the status calls for: the invoice summary once
// completed, nothing more when cancelled, and the completion button in the other states.
void ServisTalebiDetailScreen::addParts(QVBoxLayout* column, QWidget* page)
{
    const ServisTalebi& talep = *m_talep;
    const bool completed = talep.durum == ServisDurumu::tamamlandi;
    addHeadingRow(column, page, QStringLiteral("Kullanılan Parçalar"), isEditable(),
                  QStringLiteral("add"), QStringLiteral("Parça Ekle"), "addPartButton",
                  [this] { addParca(); });
    if (m_parts.isEmpty()) {
        column->addWidget(caption(QStringLiteral("Henüz parça eklenmedi."), page));
    }
    for (const ServisParcaKullanimi& part : m_parts) {
        // A part may point to a material that is not in the list just read. Its row then says
        // Malzeme and leaves the unit out, while quantity and price still show because they are
        // stored with the part itself.
        const bool known = m_materials.contains(part.malzemeId);
        const StokMalzeme material = m_materials.value(part.malzemeId, StokMalzeme(QString()));
        auto* row = new QFrame(page);
        row->setObjectName(QStringLiteral("partRow"));
        auto* line = paddedRow(row, QMargins(8, 4, 8, 4));
        QVBoxLayout* text = addTextColumn(line, -1);
        text->addWidget(new QLabel(known ? material.name : QStringLiteral("Malzeme"), row));
        text->addWidget(caption(quantityText(part.miktar) + QLatin1Char(' ') +
                                    (known ? material.unit : QString()) + QStringLiteral(" × ") +
                                    TurkishFormat::formatMoney(part.birimFiyat),
                                row));
        // On a completed request the end of the row holds the line's amount, so 2 pieces at 150
        // show 300; before that the same place holds the button that removes the part.
        if (completed) {
            line->addWidget(fontLabel(TurkishFormat::formatMoney(part.miktar * part.birimFiyat),
                                      AppTheme::current().font(14, 700), row));
        } else {
            QToolButton* remove =
                headToolButton(QStringLiteral("partRemove"), QStringLiteral("delete_outline"), {},
                               row, palette().text().color(), 20);
            // The id is copied out because `part` refers into m_parts, which the next load()
            // replaces while the handler may still exist.
            const qint64 partId = part.id.value_or(0);
            connect(remove, &QToolButton::clicked, this, [this, partId] { removeParca(partId); });
            line->addWidget(remove);
        }
        column->addWidget(row);
    }
    if (!m_parts.isEmpty()) {
        auto* total = namedLabel(
            QStringLiteral("partsTotal"), AppTheme::current().font(14, 700), page,
            QStringLiteral("Parça Toplamı: ") + TurkishFormat::formatMoney(parcaToplami()));
        total->setAlignment(Qt::AlignRight);
        column->addWidget(total);
    }
    if (completed) {
        QFrame* summary =
            roundedPanel(page, QStringLiteral("invoiceSummary"), QStringLiteral("#E8F5E9"));
        auto* lines = new QVBoxLayout(summary);
        lines->addWidget(heading(QStringLiteral("Fatura Özeti"), summary));
        lines->addWidget(new QLabel(
            QStringLiteral("İşçilik: ") + TurkishFormat::formatMoney(talep.iscilikUcreti),
            summary));
        lines->addWidget(new QLabel(
            QStringLiteral("Parça: ") + TurkishFormat::formatMoney(parcaToplami()), summary));
        // Anything other than nakit reads as Veresiye.
        lines->addWidget(
            new QLabel(QStringLiteral("Ödeme: ") + (talep.odemeTuru == SatisOdemeTuru::nakit
                                                        ? QStringLiteral("Nakit")
                                                        : QStringLiteral("Veresiye")),
                       summary));
        // Labour plus parts: a fee of 500 and parts of 300 give 800. The sum is worked out from
        // the values loaded with this page.
        lines->addWidget(
            namedLabel(QStringLiteral("invoiceTotal"), AppTheme::current().font(17, 700), summary,
                       QStringLiteral("Toplam: ") +
                           TurkishFormat::formatMoney(talep.iscilikUcreti + parcaToplami())));
        column->addWidget(summary);
    } else if (talep.durum != ServisDurumu::iptal) {
        addButton(column, page, QStringLiteral("Tamamla ve Faturala"), "completeButton", [this] {
            complete();
        })->setIcon(MaterialIcons::icon(QStringLiteral("check_circle"), Qt::white, 18));
    }
}

// The common way for the small changes: the task goes to writeThenReload together with load(), so
// the page shows what was stored and not what was clicked. Handlers that return void drop the
// task, and a QCoro coroutine runs on without its handle.
QCoro::Task<> ServisTalebiDetailScreen::write(QCoro::Task<> change)
{
    return writeThenReload(this, std::move(change), [this] { return load(); });
}

// Moves the request to `target`. Assigning needs a technician, so one is asked for if the request
// has none; other targets pass on the technician it already has. Giving up the choice, or failing
// to read the people, ends the call before anything is written.
QCoro::Task<> ServisTalebiDetailScreen::changeDurum(ServisDurumu target)
{
    if (!m_talep) {
        co_return;
    }
    const QPointer<QWidget> self(this);
    std::optional<qint64> technician = m_talep->teknisyenId;
    if (target == ServisDurumu::atandi && !technician) {
        const std::optional<QList<Employee>> people =
            co_await awaitValue(self, readBeforeAsking(self, ServiceOperations::people()));
        if (!people) {
            co_return;
        }
        const std::optional<Employee> chosen = ChoiceDialog::chooseTechnician(this, *people);
        if (!chosen) {
            co_return;
        }
        technician = chosen->id;
    }
    const std::optional<ServisTalebiWrites::DurumChange> outcome =
        co_await awaitStored(self, ServiceOperations::changeDurum(m_id, target, technician));
    // Nothing below may run on a screen that went away during the write, since load(), the snack
    // bar and m_state are all reached through `this`.
    if (!isStillShown(self)) {
        co_return;
    }
    // Not awaited, so the message or the signal below follows at once. The reload also runs when
    // the change was not applied, because the page is then likely to show an outdated status.
    load();
    // An empty outcome equals neither value, so a write that gave no result ends with the reload
    // and sends no signal.
    if (outcome == ServisTalebiWrites::DurumChange::closed) {
        SnackBar::show(this, ServisTalebiWrites::kClosedText);
    } else if (outcome == ServisTalebiWrites::DurumChange::applied) {
        emit m_state.changed();
    }
}

// Asks for an amount and stores it as the quote. The write lambda works on a copied id and state
// pointer instead of `this`, so it does not depend on the screen's members once the dialog is
// open.
QCoro::Task<> ServisTalebiDetailScreen::sendTeklif()
{
    auto* dialog = new TeklifDialog(this);
    const QPointer<QWidget> self(this);
    const qint64 id = m_id;
    AppState* state = &m_state;
    // Set through the reference captured below. It lives in this coroutine's frame, which waits
    // for writeFromDialog, so the reference stays valid until the value is read.
    bool movedOn = false;
    const bool sent = co_await writeFromDialog<double>(
        this, dialog, [dialog] { return dialog->amount(); },
        [id, state, &movedOn](double amount) {
            return notingMovedOn(thenNotify(ServiceOperations::sendQuote(id, amount), state),
                                 movedOn);
        });
    // A quote that was not sent still leads to a reload if movedOn was set, because the page then
    // no longer matches the stored request. A dialog that was simply given up leaves the page
    // alone.
    if (sent || (movedOn && isStillShown(self))) {
        co_await load();
    }
}

// Wrapped in thenNotify because the answer matters to other screens; the checklist, rating, photo
// and signature writes go to write() bare and send no changed signal from here.
QCoro::Task<> ServisTalebiDetailScreen::teklifKarari(bool accepted)
{
    return write(thenNotify(ServiceOperations::decideQuote(m_id, accepted), &m_state));
}

void ServisTalebiDetailScreen::toggleChecklistItem(int index, bool done)
{
    write(ServiceOperations::toggleChecklistItem(m_id, index, done));
}

void ServisTalebiDetailScreen::setMemnuniyet(int score)
{
    write(ServiceOperations::setMemnuniyet(m_id, score));
}

void ServisTalebiDetailScreen::addPhoto()
{
    const QPointer<QWidget> self(this);
    const std::optional<PickedFile> picked = CrossPlatformPicker::pickImage(this);
    // The picker hands control to the user before it returns, so the screen may be gone by now; a
    // cancelled choice ends here as well.
    if (!picked || !isStillShown(self)) {
        return;
    }
    // The suffix is what follows the last dot, without the dot: scan.v2.png gives png, which is
    // sent as .png. A name without one sends an empty string, not a lone dot.
    const QString suffix = QFileInfo(picked->name()).suffix();
    QByteArray bytes;
    try {
        bytes = picked->readAsBytes();
    } catch (...) {
        SnackBar::show(this, friendlyError(std::current_exception()));
        // Nothing was written, but the page is read afresh all the same, after the message has
        // been shown.
        load();
        return;
    }
    write(ServiceOperations::addPhoto(m_id, bytes,
                                      suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix));
}

void ServisTalebiDetailScreen::removePhoto(const QString& path)
{
    write(ServiceOperations::removePhoto(m_id, path));
}

void ServisTalebiDetailScreen::captureSignature()
{
    // The capture page may not be opened, in which case there is nothing to connect. With `this`
    // as receiver the connection ends with this screen, so a late signature cannot reach a deleted
    // object.
    if (auto* page = PageStack::pushNew<SignatureCaptureScreen>(this)) {
        connect(page, &SignatureCaptureScreen::captured, this, [this](const QByteArray& png) {
            write(ServiceOperations::setSignature(m_id, png));
        });
    }
}

void ServisTalebiDetailScreen::clearSignature()
{
    // Removing goes through the same operation as capturing: no value stands for no signature.
    write(ServiceOperations::setSignature(m_id, std::nullopt));
}

// Asks for a part from the loaded materials and stores it. With no materials there would be
// nothing to choose, so the user is sent to the stock first and no dialog opens.
QCoro::Task<> ServisTalebiDetailScreen::addParca()
{
    if (m_materialList.isEmpty()) {
        SnackBar::show(this, QStringLiteral("Önce Stok/Malzeme'den parça ekleyin."));
        co_return;
    }
    auto* dialog = new ParcaDialog(m_materialList, ParcaDialog::Mode::office, this);
    // Copied so that the write lambda can build the part's record without going through the
    // screen.
    const qint64 id = m_id;
    co_await writeFromDialogThenReload<ServisParcaKullanimi, ParcaDialog::Part>(
        this, dialog, [dialog] { return dialog->part(); },
        [id](ParcaDialog::Part part) {
            return ServiceOperations::addPart(
                ServisParcaKullanimi(id, part.malzemeId, part.miktar, part.birimFiyat));
        },
        [this] { return load(); });
}

void ServisTalebiDetailScreen::removeParca(qint64 partId)
{
    write(ServiceOperations::removePart(m_id, partId));
}

// Closes the request with an invoice. The cash books are read first because the dialog offers
// them; then the dialog's answer is checked and written. The checks use m_parts as loaded, the
// same parts whose sum the dialog shows.
QCoro::Task<> ServisTalebiDetailScreen::complete()
{
    if (!m_talep) {
        co_return;
    }
    const QPointer<QWidget> self(this);
    const std::optional<QList<CashBook>> books = co_await awaitValue(
        self, readBeforeAsking(self, ServiceOperations::cashBooks()), QStringLiteral("Hata: "));
    if (!books) {
        co_return;
    }
    auto* dialog = new CompletionDialog(parcaToplami(), isUnderWarranty(), *books, this);
    // A refused answer shows the dialog again as typed, as a failed write does. The write runs
    // while the page is still shown.
    const std::optional<bool> completed = co_await writeFromDialog<bool, CompletionDialog::Result>(
        self, dialog, [dialog] { return std::optional(dialog->result()); },
        [this](CompletionDialog::Result result) {
            // Checked inside the write step and not before it, so that a refusal takes the same
            // path as a failed write. A thrown AppError is what carries the reason there.
            if (const std::optional<QString> refusal = ServisService::validateCompletion(
                    result.cashBookId, result.odemeTuru, m_parts, result.iscilikUcreti)) {
                throw AppError(*refusal);
            }
            return ServiceOperations::complete(m_id, result.cashBookId, result.odemeTuru,
                                               result.iscilikUcreti);
        });
    // Tests whether there is a result at all, not whether it is true. No value means that the
    // dialog led to no finished write, and the page is left as it is.
    if (!completed) {
        co_return;
    }
    load();
    // False is a finished call that found the request already closed: no signal goes out then, and
    // the reload above brings in the state that someone else stored.
    if (*completed) {
        emit m_state.changed();
        SnackBar::show(this, QStringLiteral("Servis tamamlandı ve faturalandı."));
    } else {
        SnackBar::show(this, ServisTalebiWrites::kClosedText);
    }
}

// Saves the form as a PDF and opens it in a sheet. Returns the path of the file, or an empty
// string when no request is loaded or the saving gave no result.
QCoro::Task<QString> ServisTalebiDetailScreen::exportServisFormuPdf()
{
    if (!m_talep) {
        co_return QString();
    }
    // Everything the form needs is copied into one value and moved into the task, so a reload that
    // replaces the members during the saving cannot change the form halfway.
    ServiceOperations::FormInput input;
    input.talep = *m_talep;
    input.device = deviceText();
    input.customer = m_customer ? m_customer->fullName : QStringLiteral("Müşteri");
    input.technician = m_technician ? std::optional(m_technician->fullName) : std::nullopt;
    input.parts = m_parts;
    input.materials = m_materials;
    // Photos are stored under paths that may be relative, so they are resolved here and the form
    // is given files it can open directly.
    for (const QString& photo : m_talep->photos) {
        input.photoFiles.append(photoFile(photo));
    }
    input.signatureFile = m_talep->imzaPath.value_or(QString());
    const std::optional<SavedPdf> pdf =
        co_await awaitWithProgress(this, QString(), QStringLiteral("PDF oluşturulamadı: "),
                                   ServiceOperations::saveServisFormu(std::move(input)));
    if (!pdf) {
        co_return QString();
    }
    SheetExits::show(new ServisFormuSheet(pdf->path, pdf->bytes, this));
    co_return pdf->path;
}

// Opens the editor either on this request or, when `similar` is set, on a new one modelled on it.
// Both kinds reload this page after saving, so an edit shows at once.
void ServisTalebiDetailScreen::openEditor(bool similar)
{
    if (!m_talep) {
        return;
    }
    // A similar request starts from this one's lines as a new one.
    const std::optional<ServisTalebi> talep = similar ? std::nullopt : m_talep;
    // Exactly one of the two is filled: the request to edit goes in as `talep`, the one to copy
    // from as `kaynak`. Both are copies, so the editor's input does not change when this page
    // reloads.
    const std::optional<ServisTalebi> kaynak = similar ? m_talep : std::nullopt;
    if (auto* editor = PageStack::pushNew<ServisTalebiEditor>(this, talep, kaynak)) {
        connect(editor, &ServisTalebiEditor::saved, this, [this] { load(); });
    }
}
