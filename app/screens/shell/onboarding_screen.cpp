/*
 * Shows the first-start tour as a stack of pages and reports how the user left it. The next button
 * and a sideways drag both go through goTo, which keeps the page, the marks and the button's text
 * in step. On the last page the cards only record a choice in m_selected; nothing is stored until
 * start runs. start then stores the sector, calls the seeder and emits finished(true), while the
 * skip button emits finished(false) directly and bypasses all of that.
 */
#include "screens/shell/onboarding_screen.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QEasingCurve>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "modules/business_type_service.h"
#include "screens/shell/centred_page.h"
#include "screens/shell/page_marks.h"
#include "theme/app_theme.h"
#include "widgets/business_type_card.h"
#include "widgets/edge_layout.h"
#include "widgets/scroll_page.h"
#include "widgets/still_shown.h"
#include "widgets/variant_button.h"
#include "widgets/write_feedback.h"

namespace {

constexpr int kInfoIcon = 96;
constexpr int kTypeIcon = 72;
constexpr int kSlideMs = 300;
// A drag this far sideways turns the page.
constexpr int kSwipeDistance = 60;
constexpr int kContentWidth = 560;

// The icon is a plain Latin-1 symbol name, turned into a QString when its page is built.
struct InfoPage {
    const char* icon;
    QString title;
    QString body;
};

// Built on the first call and kept for the run; the order here is the order of the pages. The four
// entries plus the sector page must add up to kPageCount, because goTo and the marks count with
// that constant and not with the stack's own size.
const std::vector<InfoPage>& infoPages()
{
    static const std::vector<InfoPage> pages = {
        {"hub", QStringLiteral("Orvanta'e hoş geldin"),
         QStringLiteral("Belgeler, personel, saha, finans ve işletme operasyonlarını tek "
                        "platformda yönetirsin. Hepsi çevrimdışı çalışır.")},
        {"people", QStringLiteral("1. Kişileri ekle"),
         QStringLiteral("Önce \"Kişiler\" sekmesinden çalışan, müşteri ve tedarikçilerini tanıt "
                        "— Cari hesap, Puantaj ve diğer modüllerin temeli bu.")},
        {"dashboard", QStringLiteral("2. Sidebardan ilerle"),
         QStringLiteral("Sol taraftaki menüden Kasa, Stok, Proje gibi modüllere geçebilir, "
                        "Ctrl+K ile her yere hızlıca gidebilir/yardım arayabilirsin.")},
        {"verified", QStringLiteral("3. Gerisini bana bırak"),
         QStringLiteral("\"Bugün\" ekranı önemli hatırlatmaları, Risk Merkezi riskli kayıtları "
                        "otomatik önüne getirir — tek tek aramana gerek kalmaz.")},
    };
    return pages;
}

}  // namespace

OnboardingScreen::OnboardingScreen(ChecklistSeeder seeder, QWidget* parent)
    : QWidget(parent), m_seeder(std::move(seeder))
{
    setObjectName(QStringLiteral("onboardingScreen"));
    auto* layout = paddedColumn(this, {24, 12, 24, 24}, 16);

    auto* top = new QHBoxLayout;
    top->addStretch();
    auto* skip = variantButton(QStringLiteral("skipButton"), QStringLiteral("text"), this,
                               QStringLiteral("Atla"));
    // Leaves at once, even when a card has been picked: the choice is simply not stored.
    connect(skip, &QPushButton::clicked, this, [this] { emit finished(false); });
    top->addWidget(skip);
    layout->addLayout(top);

    m_pages = new QStackedWidget(this);
    m_pages->setObjectName(QStringLiteral("onboardingPages"));
    for (const InfoPage& page : infoPages()) {
        m_pages->addWidget(buildInfoPage(QString::fromLatin1(page.icon), page.title, page.body));
    }
    // Added after the four info pages, so it gets index 4, the value of kTypePage that next and
    // goTo compare with.
    m_pages->addWidget(buildTypePage());
    // The filter sees the mouse events that reach the stack itself, which are those the widgets on
    // the page did not accept; a press taken by a card or another button does not start a swipe.
    m_pages->installEventFilter(this);
    layout->addWidget(m_pages, 1);

    m_marks = new PageMarks(kPageCount, this);
    layout->addWidget(m_marks, 0, Qt::AlignHCenter);

    m_next = variantButton(QStringLiteral("nextButton"), QStringLiteral("filled"), this,
                           QStringLiteral("Devam"));
    m_next->setMinimumHeight(48);
    connect(m_next, &QPushButton::clicked, this, &OnboardingScreen::next);
    layout->addWidget(m_next);
}

// Builds one page of the tour: symbol, heading and body in a centred column. The page gets its
// final owner when the constructor adds it to the stack.
QWidget* OnboardingScreen::buildInfoPage(const QString& icon, const QString& title,
                                         const QString& body)
{
    const AppThemeData& theme = AppTheme::current();
    auto* content = new QWidget;
    QVBoxLayout* column = centredColumn(content, 20);
    column->addWidget(centredSymbol(icon, kInfoIcon, content));
    QLabel* heading = centredText(title, content);
    heading->setObjectName(QStringLiteral("pageTitle"));
    heading->setFont(theme.headlineSmall());
    column->addWidget(heading);
    // The label first gets the plain text, then the same text inside a div that sets the line
    // height. It is escaped for that, so a quote or an angle bracket in a body shows as itself and
    // is not read as markup.
    QLabel* text = centredText(body, content);
    text->setFont(theme.font(15));
    // A relaxed line height for the body.
    text->setText(
        QStringLiteral("<div style=\"line-height: 150%;\">%1</div>").arg(body.toHtmlEscaped()));
    text->setTextFormat(Qt::RichText);
    column->addWidget(text);
    column->addStretch();
    return centredPage(content, kContentWidth);
}

// Builds the sector page, with one card for each business type inside a scroll area, so the list
// may be taller than the window.
QWidget* OnboardingScreen::buildTypePage()
{
    const AppThemeData& theme = AppTheme::current();
    QScrollArea* scroll = ScrollPage::area(nullptr, QStringLiteral("businessTypePage"));
    auto* content = new QWidget;
    QVBoxLayout* column = centredColumn(content, 12, false);
    column->addWidget(centredSymbol(QStringLiteral("storefront"), kTypeIcon, content));
    QLabel* heading = centredText(QStringLiteral("İşletmeniz ne iş yapıyor?"), content);
    heading->setFont(theme.font(20, 700));
    column->addWidget(heading);
    QLabel* hint = centredText(QStringLiteral("Buna göre menünüzü sadeleştirelim — istediğiniz "
                                              "zaman Ayarlar'dan değiştirebilirsiniz."),
                               content);
    hint->setStyleSheet(QStringLiteral("color: %1;").arg(theme.scheme.onSurfaceVariant.name()));
    column->addWidget(hint);
    column->addSpacing(8);

    m_cards = new QButtonGroup(this);
    // Checking one card unchecks the one before, so the cards show a single choice, as m_selected
    // holds a single value.
    m_cards->setExclusive(true);
    for (BusinessType type : BusinessTypes::all()) {
        auto* card = new BusinessTypeCard(type, content);
        m_cards->addButton(card);
        column->addWidget(card);
        // The type is captured by value, so each card keeps its own. Until the first click
        // m_selected stays empty, and start then has nothing to store.
        connect(card, &QAbstractButton::clicked, this, [this, type] { m_selected = type; });
    }
    column->addStretch();
    scroll->setWidget(centredPage(content, kContentWidth));
    return scroll;
}

int OnboardingScreen::currentPage() const
{
    return m_pages->currentIndex();
}

// Moves to a page and updates everything that depends on it. An index outside the tour is ignored,
// so callers may pass the current page plus or minus one unchecked: a swipe forward on page 4 asks
// for 5 and nothing happens.
void OnboardingScreen::goTo(int index, bool animated)
{
    const int from = m_pages->currentIndex();
    if (index < 0 || index >= kPageCount || index == from) {
        return;
    }
    m_pages->setCurrentIndex(index);
    m_marks->setCurrent(index);
    m_next->setText(index == kTypePage ? QStringLiteral("Başla") : QStringLiteral("Devam"));
    QWidget* page = m_pages->currentWidget();
    // By now the page, the marks and the button are already right; only the slide is left out when
    // it is not wanted or nobody could see it.
    if (!animated || !isVisible()) {
        return;
    }
    // The new page slides in from the side it lies on.
    const int width = m_pages->width();
    // The page owns the animation, so it cannot outlive the widget it moves, and DeleteWhenStopped
    // frees it after each slide.
    auto* slide = new QPropertyAnimation(page, "pos", page);
    slide->setDuration(kSlideMs);
    slide->setEasingCurve(QEasingCurve::OutCubic);
    // With a stack 800 px wide, going from page 1 to 2 starts at x = 800 and going back starts at
    // x = -800; both end at 0.
    slide->setStartValue(QPoint(index > from ? width : -width, 0));
    slide->setEndValue(QPoint(0, 0));
    slide->start(QAbstractAnimation::DeleteWhenStopped);
}

// On the last page the button finishes the tour; on the others it turns to the next page.
void OnboardingScreen::next()
{
    if (currentPage() == kTypePage) {
        start();
        return;
    }
    goTo(currentPage() + 1, true);
}

// Stores the choice and ends the tour. Without a choice nothing is stored, but finished(true) is
// still emitted. The busy flag and the disabled button keep a second press from running the writes
// twice.
void OnboardingScreen::start()
{
    if (m_busy) {
        return;
    }
    m_busy = true;
    m_next->setEnabled(false);
    // The screen may be gone once the writes or the failure message are through, so members are
    // touched after them only if isStillShown agrees.
    QPointer<QWidget> self(this);
    try {
        if (m_selected) {
            // The sector is stored before the seeder runs. If the seeder throws, the selection has
            // already gone through, and another press on the button runs both steps again.
            BusinessTypeService::select(*m_selected);
            if (m_seeder) {
                m_seeder(*m_selected);
            }
        }
    } catch (...) {
        showCaughtFailure(self);
        // After a failure the button works again and the user stays on the page; finished is not
        // emitted.
        if (isStillShown(self)) {
            m_busy = false;
            m_next->setEnabled(true);
        }
        return;
    }
    if (!isStillShown(self)) {
        return;
    }
    m_busy = false;
    m_next->setEnabled(true);
    // The signal comes last, after the state is reset, so no member is used once a listener has
    // had the chance to remove the screen.
    emit finished(true);
}

// Recognises a swipe from the press and release positions alone, without following the moves
// between them. The events are passed on to the base class in any case.
bool OnboardingScreen::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_pages) {
        if (event->type() == QEvent::MouseButtonPress) {
            m_pressX = int(static_cast<QMouseEvent*>(event)->position().x());
        } else if (event->type() == QEvent::MouseButtonRelease && m_pressX >= 0) {
            const int dx = int(static_cast<QMouseEvent*>(event)->position().x()) - m_pressX;
            m_pressX = -1;
            // Dragging left goes forward: a press at 300 and a release at 230 give -70, which
            // turns the page, while a release at 260 gives -40 and does nothing. Exactly 60 is
            // enough.
            if (dx <= -kSwipeDistance) {
                goTo(currentPage() + 1, true);
            } else if (dx >= kSwipeDistance) {
                goTo(currentPage() - 1, true);
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}
