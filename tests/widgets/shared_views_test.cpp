#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QGraphicsDropShadowEffect>
#include <QGraphicsOpacityEffect>
#include <QFrame>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStringListModel>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <optional>

#include <gtest/gtest.h>

#include "support/fake_clock.h"
#include "support/modal_driver.h"
#include "support/ui_test_environment.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "widgets/busy_spinner.h"
#include "widgets/confirm_question.h"
#include "widgets/cut_corner_dialog.h"
#include "widgets/dialog_column.h"
#include "widgets/divider_line.h"
#include "widgets/edge_layout.h"
#include "widgets/elided_lines.h"
#include "widgets/empty_state.h"
#include "widgets/expiry_color.h"
#include "widgets/exposed_opacity_effect.h"
#include "widgets/still_shadow_effect.h"
#include "widgets/variant_button.h"
#include "widgets/fade_in.h"
#include "widgets/flow_layout.h"
#include "widgets/floating_action_button.h"
#include "widgets/hint_label.h"
#include "widgets/import_page.h"
#include "widgets/loading_stack.h"
#include "widgets/module_subtitle_bar.h"
#include "widgets/page_stack.h"
#include "widgets/page_title_bar.h"
#include "widgets/pdf_ready_sheet.h"
#include "widgets/picker_seam.h"
#include "widgets/popup_actions.h"
#include "widgets/progress_dialog.h"
#include "widgets/record_list_view.h"
#include "widgets/rounded_panel.h"
#include "widgets/sort_menu_button.h"
#include "widgets/tap_row.h"
#include "widgets/text_notifier.h"

namespace {

class SharedViewsTest : public UiTestEnvironment {};

struct Item {
    QString name;
    int age;
};

}  // namespace

TEST_F(SharedViewsTest, SubtitleBarIsOneStripOfFixedHeight)
{
    ModuleSubtitleBar* bar = moduleSubtitleBar(QStringLiteral("İş ve saha kayıtlarını yönet"));
    EXPECT_EQ(bar->minimumHeight(), 26);
    EXPECT_EQ(bar->maximumHeight(), 26);
    auto* label = bar->findChild<QLabel*>(QStringLiteral("moduleSubtitleText"));
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text(), QStringLiteral("İş ve saha kayıtlarını yönet"));
    EXPECT_EQ(label->palette().color(QPalette::WindowText),
              AppTheme::current().scheme.onSurfaceVariant);
    EXPECT_TRUE(label->alignment() & Qt::AlignLeft);
    delete bar;
}

// A page laid out under its title bar: the bar first, the page's body below it edge to edge,
// and the bar's back arrow closes the page on its stack.
TEST_F(SharedViewsTest, TitledColumnPutsTheBarFirstAndItsBackArrowClosesThePage)
{
    PageStack stack;
    stack.push(new QLabel(QStringLiteral("Ayarlar")));
    auto* page = new QWidget;
    QVBoxLayout* column = PageTitleBar::column(QStringLiteral("Çöp Kutusu"), page);
    auto* body = new QLabel(QStringLiteral("gövde"), page);
    column->addWidget(body, 1);
    stack.push(page);

    EXPECT_EQ(page->layout(), column);
    EXPECT_EQ(column->contentsMargins(), QMargins());
    ASSERT_EQ(column->count(), 2);
    auto* bar = qobject_cast<PageTitleBar*>(column->itemAt(0)->widget());
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->title(), QStringLiteral("Çöp Kutusu"));
    EXPECT_EQ(column->itemAt(1)->widget(), body);

    QTest::mouseClick(findIn<QWidget>(bar, "backButton"), Qt::LeftButton);
    EXPECT_EQ(stack.count(), 1);
}

TEST_F(SharedViewsTest, WrappedAndHintLabelsWrapAndOnlyTheHintIsGrey)
{
    QWidget parent;
    const struct {
        QLabel* label;
        QString sheet;
    } cases[] = {
        {wrappedLabel(QStringLiteral("uzun metin"), &parent), QString()},
        {hintLabel(QStringLiteral("uzun metin"), &parent),
         QStringLiteral("color: #757575; font-size: 12px;")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.label->parentWidget(), &parent);
        EXPECT_EQ(c.label->text(), QStringLiteral("uzun metin"));
        EXPECT_TRUE(c.label->wordWrap());
        EXPECT_EQ(c.label->styleSheet(), c.sheet);
    }
}

// A label made in a font shows its text in that very font, whatever the parent's font, and
// keeps it through the theme's polish.
TEST_F(SharedViewsTest, AFontLabelShowsItsTextInTheFontGiven)
{
    const struct {
        const char* name;
        QFont font;
    } cases[] = {
        {"section title", AppTheme::current().titleMedium()},
        {"figure", AppTheme::current().font(15, 700)},
        {"heading", AppTheme::current().font(14, 600)},
        {"large heading", AppTheme::current().headlineSmall()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget parent;
        parent.setFont(AppTheme::current().font(9));
        QLabel* label = fontLabel(QStringLiteral("Öncelik"), c.font, &parent);
        parent.show();
        EXPECT_EQ(label->parentWidget(), &parent);
        EXPECT_EQ(label->text(), QStringLiteral("Öncelik"));
        EXPECT_EQ(label->font(), c.font);
        EXPECT_NE(label->font(), parent.font());
        EXPECT_FALSE(label->wordWrap());
    }
}

TEST_F(SharedViewsTest, EmptyStateShowsTheActionOnlyWhenGiven)
{
    EmptyState plain(QStringLiteral("inbox"), QStringLiteral("Kayıt yok"),
                     QStringLiteral("Ekleyin"));
    EXPECT_EQ(plain.findChild<QLabel*>(QStringLiteral("emptyStateTitle"))->text(),
              QStringLiteral("Kayıt yok"));
    EXPECT_EQ(plain.findChild<QLabel*>(QStringLiteral("emptyStateMessage"))->text(),
              QStringLiteral("Ekleyin"));
    EXPECT_EQ(plain.findChild<QWidget*>(QStringLiteral("emptyStateTile"))->size(), QSize(104, 104));
    EXPECT_EQ(plain.findChild<QPushButton*>(), nullptr);

    int clicks = 0;
    auto* add = new QPushButton(QStringLiteral("Ekle"));
    QObject::connect(add, &QPushButton::clicked, [&] { ++clicks; });
    EmptyState withAction(QStringLiteral("inbox"), QStringLiteral("Kayıt yok"),
                          QStringLiteral("Ekleyin"), add);
    withAction.show();
    auto* button = withAction.findChild<QPushButton*>(QStringLiteral("emptyStateAction"));
    ASSERT_TRUE(button);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
}

TEST_F(SharedViewsTest, SortMenuMarksTheOrderInForceAndReportsEveryChoice)
{
    const QList<SortOption<Item>> options = {
        {QStringLiteral("İsme göre (A-Z)"),
         [](const Item& a, const Item& b) { return a.name.compare(b.name); }},
        {QStringLiteral("Yaşa göre"), [](const Item& a, const Item& b) { return a.age - b.age; }},
        {QStringLiteral("Son eklenen"), [](const Item&, const Item&) { return 0; }},
    };
    struct Case {
        int selected;
        int choose;
    };
    for (const Case c : {Case{0, 2}, Case{1, 0}, Case{7, 1}, Case{-1, 2}}) {
        std::optional<int> reported;
        QWidget host;
        SortMenuButton* button = makeSortMenuButton<Item>(options, c.selected, &host);
        QObject::connect(button, &SortMenuButton::optionSelected, button,
                         [&](int index) { reported = index; });
        host.show();
        EXPECT_EQ(button->toolTip(), QStringLiteral("Sırala"));
        QTest::mouseClick(button, Qt::LeftButton);
        QMenu* menu = button->openMenu();
        ASSERT_TRUE(menu) << c.selected;
        const QList<QAction*> actions = menu->actions();
        ASSERT_EQ(actions.size(), 3);
        for (int i = 0; i < actions.size(); ++i) {
            EXPECT_EQ(actions[i]->text(), options[i].label);
        }
        const bool inRange = c.selected >= 0 && c.selected < 3;
        EXPECT_EQ(menu->activeAction(), inRange ? actions[c.selected] : nullptr) << c.selected;
        actions[c.choose]->trigger();
        EXPECT_EQ(reported, c.choose) << c.selected;
        menu->close();
    }

    QList<Item> items = {
        {QStringLiteral("Zeynep"), 30}, {QStringLiteral("Ali"), 40}, {QStringLiteral("Çağla"), 20}};
    sortByOption(items, options, 1);
    EXPECT_EQ(items[0].name, QStringLiteral("Çağla"));
    EXPECT_EQ(items[2].name, QStringLiteral("Ali"));
    sortByOption(items, options, 9);
    EXPECT_EQ(items[0].name, QStringLiteral("Çağla"));
}

TEST_F(SharedViewsTest, SortMenuWithoutOptionsOpensAnEmptyMenu)
{
    bool called = false;
    QWidget host;
    SortMenuButton* button = makeSortMenuButton<Item>({}, 0, &host);
    QObject::connect(button, &SortMenuButton::optionSelected, button, [&] { called = true; });
    host.show();
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_TRUE(button->openMenu());
    EXPECT_TRUE(button->openMenu()->actions().isEmpty());
    button->openMenu()->close();
    EXPECT_FALSE(called);
}

TEST_F(SharedViewsTest, ExpiryColourByTimeLeft)
{
    const qint64 now = 1'750'000'000'000;
    FakeClock clock(now);
    const qint64 thirtyDays = 2'592'000'000;
    struct Case {
        const char* name;
        std::optional<qint64> expiry;
        std::optional<QRgb> colour;
    };
    const Case cases[] = {
        {"none", std::nullopt, std::nullopt},
        {"past", now - 1, 0xFFF44336},
        {"now", now, 0xFFFF8F00},
        {"in ten days", now + 10LL * 86'400'000, 0xFFFF8F00},
        {"one ms before thirty days", now + thirtyDays - 1, 0xFFFF8F00},
        {"exactly thirty days", now + thirtyDays, 0xFF388E3C},
        {"next year", now + 365LL * 86'400'000, 0xFF388E3C},
    };
    for (const Case& c : cases) {
        const std::optional<QColor> got = expiryColor(c.expiry);
        ASSERT_EQ(got.has_value(), c.colour.has_value()) << c.name;
        if (got) {
            EXPECT_EQ(got->rgba(), *c.colour) << c.name;
        }
    }
}

TEST_F(SharedViewsTest, FadeInRunsOnceFromTransparentAndLow)
{
    auto* child = new QLabel(QStringLiteral("Kart"));
    // Long enough that a loaded machine still sees it under way after a short wait.
    FadeIn fade(child, 1000);
    fade.resize(200, 60);
    EXPECT_EQ(fade.progress(), 0.0);
    fade.show();
    QTest::qWait(40);
    EXPECT_LT(fade.progress(), 1.0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return fade.progress() >= 1.0; }, 5000));
    EXPECT_EQ(child->geometry().top(), 0);
    fade.hide();
    fade.show();
    EXPECT_EQ(fade.progress(), 1.0);
}

namespace {

// Counts the paint events of the objects it watches.
class PaintCounter : public QObject {
public:
    int painted = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        painted += event->type() == QEvent::Paint ? 1 : 0;
        return QObject::eventFilter(watched, event);
    }
};

struct PagePicture {
    QImage picture;
    // Rows whose paint event ran while the picture was drawn.
    int rowsPainted = 0;
};

constexpr int kPageRows = 40;

// A page much taller than its view: coloured rows of text, scrolled to `scroll`, with the
// effect made for it set on the page, drawn once over white.
PagePicture pagePicture(const std::function<QGraphicsEffect*(QWidget*)>& effectFor, int scroll)
{
    QScrollArea area;
    area.resize(240, 160);
    area.setWidgetResizable(true);
    auto* page = new QWidget;
    page->setAutoFillBackground(true);
    auto* column = new QVBoxLayout(page);
    PaintCounter counter;
    for (int i = 0; i < kPageRows; ++i) {
        auto* row = new QLabel(QStringLiteral("Satır %1 · İş güvenliği").arg(i));
        row->setAutoFillBackground(true);
        QPalette colours = row->palette();
        colours.setColor(QPalette::Window, QColor::fromHsv(i * 37 % 360, 160, 230));
        row->setPalette(colours);
        row->installEventFilter(&counter);
        column->addWidget(row);
    }
    page->setGraphicsEffect(effectFor(page));
    area.setWidget(page);
    area.show();
    QCoreApplication::sendPostedEvents();
    area.verticalScrollBar()->setValue(scroll);
    QCoreApplication::sendPostedEvents();
    PagePicture drawn;
    drawn.picture = QImage(area.size(), QImage::Format_ARGB32);
    drawn.picture.fill(Qt::white);
    counter.painted = 0;
    area.render(&drawn.picture);
    drawn.rowsPainted = counter.painted;
    return drawn;
}

struct FadeCase {
    const char* name;
    double opacity;
    int scroll;
};

}  // namespace

// The fade draws the page as the stock opacity effect does, but renders only the rows in sight.
TEST_F(SharedViewsTest, ExposedOpacityDrawsWhatTheStockEffectDrawsFromTheRowsInSight)
{
    const FadeCase cases[] = {
        {"transparent at the top", 0.0, 0},    {"faint at the top", 0.2, 0},
        {"half way down the page", 0.55, 400}, {"nearly opaque at the end", 0.9, 100000},
        {"opaque in the middle", 1.0, 300},
    };
    for (const FadeCase& c : cases) {
        const PagePicture expected = pagePicture(
            [&c](QWidget*) {
                auto* stock = new QGraphicsOpacityEffect;
                stock->setOpacity(c.opacity);
                return stock;
            },
            c.scroll);
        const PagePicture got = pagePicture(
            [&c](QWidget* page) {
                auto* exposed = new ExposedOpacityEffect(page);
                exposed->setOpacity(c.opacity);
                return exposed;
            },
            c.scroll);
        const PagePicture plain = pagePicture([](QWidget*) { return nullptr; }, c.scroll);
        ASSERT_EQ(got.picture.size(), expected.picture.size()) << c.name;
        EXPECT_TRUE(got.picture == expected.picture) << c.name;
        if (c.opacity > 0.0 && c.opacity < 1.0) {
            // Not a page that ignored the opacity.
            EXPECT_FALSE(got.picture == plain.picture) << c.name;
        }
        // The rows in sight, as many as without an effect; none while transparent.
        EXPECT_EQ(got.rowsPainted, c.opacity > 0.0 ? plain.rowsPainted : 0) << c.name;
        EXPECT_GT(plain.rowsPainted, 0) << c.name;
        EXPECT_LT(plain.rowsPainted, kPageRows / 2) << c.name;
    }
}

namespace {

void paintDarkGround(QPainter& painter, const QSize& size)
{
    painter.fillRect(QRect(QPoint(0, 0), size), QColor(0x22, 0x34, 0x4F));
}

// A card that paints its own ground, and leaves it out while its shadow draws it.
class GroundedCard : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        const auto* shadow = qobject_cast<const StillShadowEffect*>(graphicsEffect());
        if (shadow && shadow->drawsBackdrop()) {
            return;
        }
        QPainter painter(this);
        paintDarkGround(painter, size());
    }
};

// A dark card with two lines of text and the effect made for it, in a white frame with room
// for its shadow; `grounded`: a card that paints its own ground.
struct ShadowedCard {
    QWidget frame;
    QWidget* card = nullptr;
    QLabel* line = nullptr;

    explicit ShadowedCard(const std::function<QGraphicsDropShadowEffect*(QWidget*)>& effectFor,
                          bool grounded = false)
    {
        frame.resize(260, 150);
        frame.setAutoFillBackground(true);
        QPalette white = frame.palette();
        white.setColor(QPalette::Window, Qt::white);
        frame.setPalette(white);
        card = grounded ? new GroundedCard(&frame) : new QWidget(&frame);
        card->setGeometry(30, 24, 200, 80);
        card->setAutoFillBackground(!grounded);
        QPalette dark = card->palette();
        dark.setColor(QPalette::Window, QColor(0x22, 0x34, 0x4F));
        dark.setColor(QPalette::WindowText, Qt::white);
        card->setPalette(dark);
        auto* column = new QVBoxLayout(card);
        line = new QLabel(QStringLiteral("1.250 Belge"), card);
        column->addWidget(line);
        column->addWidget(new QLabel(QStringLiteral("İşletme yönetim merkezi"), card));
        card->setGraphicsEffect(effectFor(card));
        frame.show();
        QCoreApplication::sendPostedEvents();
    }
    QImage picture()
    {
        QCoreApplication::sendPostedEvents();
        QImage drawn(frame.size(), QImage::Format_ARGB32);
        drawn.fill(Qt::white);
        frame.render(&drawn);
        return drawn;
    }
};

// The largest difference of a channel between two pictures of one size.
int largestDifference(const QImage& a, const QImage& b)
{
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            largest =
                std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                          std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
        }
    }
    return largest;
}

struct ShadowCase {
    const char* name;
    QPointF offset;
    double blur;

    // The case's shadow on `effect`, in the card's dark blue.
    QGraphicsDropShadowEffect* configure(QGraphicsDropShadowEffect* effect) const
    {
        effect->setColor(QColor(0x22, 0x34, 0x4F, 90));
        effect->setOffset(offset);
        effect->setBlurRadius(blur);
        return effect;
    }
};

}  // namespace

// The still shadow looks as the stock one (up to the rounding of composing shadow and card
// first), draws from its picture while nothing changes, and follows a change of a child.
TEST_F(SharedViewsTest, StillShadowDrawsTheStockShadowAndFollowsAChangedChild)
{
    const ShadowCase cases[] = {
        {"the hero's shadow", {0, 8}, 18},
        {"a small shifted one", {4, 3}, 5},
        {"no blur and no shift", {0, 0}, 0},
    };
    for (const ShadowCase& c : cases) {
        ShadowedCard stock([&](QWidget*) { return c.configure(new QGraphicsDropShadowEffect); });
        ShadowedCard still([&](QWidget* card) { return c.configure(new StillShadowEffect(card)); });
        const QImage plain = ShadowedCard([](QWidget*) { return nullptr; }).picture();

        const QImage first = still.picture();
        EXPECT_LE(largestDifference(first, stock.picture()), 2) << c.name;
        if (c.blur > 0) {
            // A shadow was drawn at all.
            EXPECT_GT(largestDifference(first, plain), 10) << c.name;
        }
        EXPECT_TRUE(still.picture() == first) << c.name;

        stock.line->setText(QStringLiteral("2 Belge"));
        still.line->setText(QStringLiteral("2 Belge"));
        const QImage changed = still.picture();
        EXPECT_GT(largestDifference(changed, first), 10) << c.name;
        EXPECT_LE(largestDifference(changed, stock.picture()), 2) << c.name;
    }
}

// A ground kept per size with its shadow is drawn on a pool thread: until it is there the card
// shows its ground without a shadow, then it looks as the stock drawing of the whole card (the
// shadow a Gaussian of about the stock one's reach), for a second card of the same size too
// (drawn from the kept picture), and the card's content still follows its changes.
TEST_F(SharedViewsTest, StillShadowWithAKeptGroundLooksAsTheStockDrawing)
{
    const ShadowCase cases[] = {
        {"the hero's shadow", {0, 8}, 18},
        {"a small shifted one", {4, 3}, 5},
        {"a hard shifted one", {6, 6}, 0},
    };
    // Not the stock blur: a shade at most 12 of 255 apart on any channel, which no eye tells.
    constexpr int kBlurTolerance = 12;
    for (const ShadowCase& c : cases) {
        ShadowedCard stock([&](QWidget*) { return c.configure(new QGraphicsDropShadowEffect); },
                           true);
        const QString key = QStringLiteral("testGround/") + QLatin1String(c.name);
        const auto grounded = [&c, &key](QWidget* card) {
            auto* effect = new StillShadowEffect(card);
            effect->setBackdrop(key, &paintDarkGround);
            return c.configure(effect);
        };
        const QImage plain = ShadowedCard([](QWidget*) { return nullptr; }).picture();
        ShadowedCard first(grounded, true);
        const auto* effect = qobject_cast<StillShadowEffect*>(first.card->graphicsEffect());
        const QImage waiting = first.picture();
        EXPECT_TRUE(effect->backdropWaiting()) << c.name;
        EXPECT_TRUE(waiting == plain) << c.name;
        QTRY_VERIFY_WITH_TIMEOUT(!effect->backdropWaiting(), 5000);
        const QImage drawn = first.picture();
        EXPECT_LE(largestDifference(drawn, stock.picture()), c.blur > 0 ? kBlurTolerance : 2)
            << c.name;
        EXPECT_GT(largestDifference(drawn, plain), 10) << c.name;
        EXPECT_FALSE(effect->drawsBackdrop()) << c.name;

        ShadowedCard second(grounded, true);
        EXPECT_TRUE(second.picture() == drawn) << c.name;
        EXPECT_FALSE(
            qobject_cast<StillShadowEffect*>(second.card->graphicsEffect())->backdropWaiting())
            << c.name;

        stock.line->setText(QStringLiteral("2 Belge"));
        first.line->setText(QStringLiteral("2 Belge"));
        const QImage changed = first.picture();
        EXPECT_GT(largestDifference(changed, drawn), 10) << c.name;
        EXPECT_LE(largestDifference(changed, stock.picture()), c.blur > 0 ? kBlurTolerance : 2)
            << c.name;
    }
}

TEST_F(SharedViewsTest, ProgressDialogFollowsItsMessageAndIgnoresEscape)
{
    TextNotifier message(QStringLiteral("Dosyalar okunuyor..."));
    ProgressDialog dialog(&message);
    dialog.open();
    EXPECT_EQ(dialog.text(), QStringLiteral("Dosyalar okunuyor..."));
    message.setText(QStringLiteral("2 / 5 sayfa"));
    EXPECT_EQ(dialog.text(), QStringLiteral("2 / 5 sayfa"));
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_TRUE(dialog.isVisible());
    dialog.finish();
    EXPECT_FALSE(dialog.isVisible());
}

// The button keeps its distance from the parent's lower right corner through every resize, and
// placing it again lifts it over a child made after it.
TEST_F(SharedViewsTest, FloatingButtonFollowsItsParentsCorner)
{
    struct Case {
        const char* name;
        int right;
        int bottom;
    };
    const Case cases[] = {
        {"the default 16", 16, 16},
        {"beside a scroll bar", 16 + 14, 16},
        {"a wider margin", 24, 24},
    };
    const QSize sizes[] = {{1280, 720}, {480, 700}, {900, 400}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget page;
        page.resize(640, 480);
        // A hidden page is told of its new size only when it shows.
        page.show();
        auto* button =
            new FloatingActionButton(QStringLiteral("add"), QStringLiteral("Tür Ekle"), &page);
        button->followCorner(c.right, c.bottom);
        EXPECT_EQ(button->geometry().right() + 1, 640 - c.right);
        EXPECT_EQ(button->geometry().bottom() + 1, 480 - c.bottom);
        for (const QSize& size : sizes) {
            page.resize(size);
            EXPECT_EQ(button->geometry().right() + 1, size.width() - c.right);
            EXPECT_EQ(button->geometry().bottom() + 1, size.height() - c.bottom);
        }
        auto* later = new QWidget(&page);
        EXPECT_EQ(page.children().last(), later);
        button->placeInCorner();
        EXPECT_EQ(page.children().last(), button);
    }
}

// The panel paints its own rounded ground: the colour inside, the page's ground in the cut
// corners, and the border along the edge where one is given.
TEST_F(SharedViewsTest, RoundedPanelPaintsItsGroundWithRoundCorners)
{
    const QColor fill(0x12, 0x80, 0x40);
    const QColor edge(0xD0, 0x10, 0x10);
    struct Case {
        const char* name;
        QString border;
        QColor atLeftEdge;
    };
    const Case cases[] = {
        {"no border", QString(), fill},
        {"a border", QStringLiteral("2px solid %1").arg(edge.name()), edge},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget page;
        page.setStyleSheet(QStringLiteral("background: white;"));
        QFrame* panel = roundedPanel(&page, QStringLiteral("testPanel"), fill.name(), c.border);
        EXPECT_EQ(panel->objectName(), QStringLiteral("testPanel"));
        page.resize(200, 100);
        panel->setGeometry(10, 10, 120, 60);
        const QImage picture = page.grab().toImage();
        const qreal ratio = picture.devicePixelRatio();
        const auto at = [&](int x, int y) {
            return picture.pixelColor(int(x * ratio), int(y * ratio));
        };
        EXPECT_EQ(at(70, 40), fill);
        EXPECT_EQ(at(10, 40), c.atLeftEdge);
        EXPECT_EQ(at(10, 10), QColor(Qt::white));
    }
}

// The card menu holds the entries in order, named and labelled, each running its action; it is
// gone once it closes.
TEST_F(SharedViewsTest, PopupActionsMakesANamedMenuThatGoesWhenClosed)
{
    QWidget owner;
    QStringList ran;
    const QIcon pen = MaterialIcons::icon(QStringLiteral("edit"), Qt::black, 18);
    QPointer<QMenu> menu = popupActions(
        &owner, QStringLiteral("cardMenu"),
        {{QStringLiteral("Düzenle"), QStringLiteral("editAction"), [&ran] { ran << "edit"; }, pen},
         {QStringLiteral("Sil"), QStringLiteral("deleteAction"), [&ran] { ran << "delete"; }}},
        QPoint(10, 10));
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->objectName(), QStringLiteral("cardMenu"));
    EXPECT_EQ(menu->parent(), &owner);
    EXPECT_TRUE(menu->isVisible());
    const QList<QAction*> entries = menu->actions();
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries.at(0)->objectName(), QStringLiteral("editAction"));
    EXPECT_EQ(entries.at(0)->text(), QStringLiteral("Düzenle"));
    EXPECT_FALSE(entries.at(0)->icon().isNull());
    EXPECT_EQ(entries.at(1)->objectName(), QStringLiteral("deleteAction"));
    EXPECT_EQ(entries.at(1)->text(), QStringLiteral("Sil"));
    EXPECT_TRUE(entries.at(1)->icon().isNull());
    entries.at(1)->trigger();
    entries.at(0)->trigger();
    EXPECT_EQ(ran, QStringList({QStringLiteral("delete"), QStringLiteral("edit")}));
    menu->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(menu);
}

// A page that says itself how it is left: the back arrow does its action and leaves the page on
// the stack; the title changes and a control sits at the bar's end, after the title.
TEST_F(SharedViewsTest, TitleBarBackArrowCanDoThePagesOwnLeaving)
{
    PageStack stack;
    stack.push(new QLabel(QStringLiteral("Kasa")));
    auto* page = new QWidget;
    auto* bar = new PageTitleBar(QStringLiteral("Rapor Şablonları"), page);
    int left = 0;
    bar->onBack([&left] { ++left; });
    auto* save = new QPushButton(QStringLiteral("Kaydet"), page);
    bar->addEnd(save);
    stack.push(page);

    bar->setTitle(QStringLiteral("Şablon Düzenle"));
    EXPECT_EQ(bar->title(), QStringLiteral("Şablon Düzenle"));
    auto* title = bar->findChild<QLabel*>(QStringLiteral("screenTitle"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), QStringLiteral("Şablon Düzenle"));
    auto* row = qobject_cast<QHBoxLayout*>(bar->layout());
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->indexOf(save), row->indexOf(title) + 1);

    auto* back = bar->findChild<QToolButton*>(QStringLiteral("backButton"));
    ASSERT_NE(back, nullptr);
    back->click();
    back->click();
    EXPECT_EQ(left, 2);
    EXPECT_EQ(stack.currentWidget(), page);
}

// The "more_vert" button of a page's head: named, its named menu pops at a click and each entry
// does its own action.
TEST_F(SharedViewsTest, MenuButtonHoldsANamedMenuOfNamedActions)
{
    QWidget page;
    QStringList ran;
    QToolButton* button = menuButton(
        &page, QStringLiteral("pageMenuButton"), QStringLiteral("pageMenu"),
        {{QStringLiteral("Düzenle"), QStringLiteral("editAction"), [&ran] { ran << "edit"; }},
         {QStringLiteral("Sil"), QStringLiteral("deleteAction"), [&ran] { ran << "delete"; }}});
    EXPECT_EQ(button->objectName(), QStringLiteral("pageMenuButton"));
    EXPECT_EQ(button->parent(), &page);
    EXPECT_EQ(button->popupMode(), QToolButton::InstantPopup);
    EXPECT_FALSE(button->icon().isNull());
    ASSERT_TRUE(button->menu());
    EXPECT_EQ(button->menu()->objectName(), QStringLiteral("pageMenu"));
    const QList<QAction*> entries = button->menu()->actions();
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries.at(0)->objectName(), QStringLiteral("editAction"));
    EXPECT_EQ(entries.at(1)->text(), QStringLiteral("Sil"));
    entries.at(1)->trigger();
    entries.at(0)->trigger();
    EXPECT_EQ(ran, QStringList({QStringLiteral("delete"), QStringLiteral("edit")}));
}

// A chip row rebuilt from its list: clear() leaves no item and no chip behind, and the row takes
// new chips after it.
TEST_F(SharedViewsTest, FlowLayoutClearDeletesItsChips)
{
    QWidget row;
    auto* layout = new FlowLayout(&row, 0, 6, 6);
    QList<QPointer<QPushButton>> chips;
    for (const char* name : {"Ali", "Veli", "Ayşe"}) {
        chips.append(new QPushButton(QString::fromUtf8(name), &row));
        layout->addWidget(chips.last());
    }
    ASSERT_EQ(layout->count(), 3);
    layout->clear();
    EXPECT_EQ(layout->count(), 0);
    EXPECT_TRUE(std::all_of(chips.cbegin(), chips.cend(),
                            [](const QPointer<QPushButton>& chip) { return chip.isNull(); }));
    layout->addWidget(new QPushButton(QStringLiteral("Mehmet"), &row));
    EXPECT_EQ(layout->count(), 1);
}

// The head's row keeps the strip first, stretching, with room at its end; each head button is
// named, tipped, raised under the mouse and drawn in the colour asked, else the page's text
// colour.
TEST_F(SharedViewsTest, SubtitleRowAndHeadButtonsLookAsTheHeadsDid)
{
    QWidget page;
    QPalette palette = page.palette();
    palette.setColor(QPalette::Text, QColor(0x12, 0x34, 0x56));
    page.setPalette(palette);
    QHBoxLayout* row = moduleSubtitleRow(QStringLiteral("Günlük kayıtlar"), &page);
    page.setLayout(row);
    EXPECT_EQ(row->contentsMargins(), QMargins(0, 0, 8, 0));
    ASSERT_EQ(row->count(), 1);
    auto* strip = qobject_cast<ModuleSubtitleBar*>(row->itemAt(0)->widget());
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->text(), QStringLiteral("Günlük kayıtlar"));
    EXPECT_EQ(row->stretch(0), 1);

    struct Case {
        const char* name;
        QColor asked;
        int size;
        QColor drawn;
    };
    const Case cases[] = {
        {"page colour", {}, 24, QColor(0x12, 0x34, 0x56)},
        {"asked colour", QColor(0xAB, 0x10, 0x20), 22, QColor(0xAB, 0x10, 0x20)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QToolButton* button = headToolButton(QString::fromLatin1(c.name), QStringLiteral("search"),
                                             QStringLiteral("Ara"), &page, c.asked, c.size);
        EXPECT_EQ(button->parentWidget(), &page);
        EXPECT_EQ(button->objectName(), QString::fromLatin1(c.name));
        EXPECT_EQ(button->toolTip(), QStringLiteral("Ara"));
        EXPECT_TRUE(button->autoRaise());
        const QImage drawn = button->icon().pixmap(c.size).toImage();
        ASSERT_FALSE(drawn.isNull());
        QColor ink;
        for (int y = 0; y < drawn.height() && !ink.isValid(); ++y) {
            for (int x = 0; x < drawn.width(); ++x) {
                if (drawn.pixelColor(x, y).alpha() == 255) {
                    ink = drawn.pixelColor(x, y);
                    break;
                }
            }
        }
        EXPECT_EQ(ink.rgb(), c.drawn.rgb());
    }
}

// A sheet's drag handle: 36×4 in the middle of its column's width, in the outline colour, or
// as wide and in the colour a sheet of another look asks for.
TEST_F(SharedViewsTest, DragHandleSitsInTheMiddleInTheOutlineColour)
{
    struct Case {
        const char* name;
        std::optional<int> width;
        QColor color;
        QSize size;
        QColor drawn;
    };
    const Case cases[] = {
        {"usual", std::nullopt, {}, QSize(36, 4), AppTheme::current().scheme.outlineVariant},
        {"wider and grey", 40, QColor(0xBD, 0xBD, 0xBD), QSize(40, 4), QColor(0xBD, 0xBD, 0xBD)},
        {"narrower and dark", 32, QColor(0x49, 0x45, 0x4F), QSize(32, 4), QColor(0x49, 0x45, 0x4F)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget sheet;
        sheet.setStyleSheet(QStringLiteral("background: white;"));
        auto* column = new QVBoxLayout(&sheet);
        QFrame* handle = c.width ? addDragHandle(column, &sheet, *c.width, c.color)
                                 : addDragHandle(column, &sheet);
        column->addStretch();
        sheet.resize(200, 60);
        ASSERT_EQ(column->indexOf(handle), 0);
        EXPECT_EQ(column->itemAt(0)->alignment(), Qt::AlignHCenter);
        column->activate();
        EXPECT_EQ(handle->size(), c.size);
        EXPECT_EQ(handle->geometry().center().x(), sheet.rect().center().x());
        const QImage picture = sheet.grab().toImage();
        const qreal ratio = picture.devicePixelRatio();
        const QPoint middle = handle->geometry().center();
        EXPECT_EQ(picture.pixelColor(int(middle.x() * ratio), int(middle.y() * ratio)), c.drawn);
    }
}

// A page's head: the subtitle strip fills the row and the actions follow it, 8 px in from the
// page's end, each a flat named button with its tip.
TEST_F(SharedViewsTest, SubtitleRowPutsTheHeadActionsAfterItsStrip)
{
    QWidget page;
    auto* body = new QVBoxLayout(&page);
    body->setContentsMargins(0, 0, 0, 0);
    QHBoxLayout* head = moduleSubtitleRow(QStringLiteral("Belgeleri yönet"), &page);
    body->addLayout(head);
    QToolButton* search = headToolButton(QStringLiteral("pageSearch"), QStringLiteral("search"),
                                         QStringLiteral("Belgelerde ara"), &page);
    head->addWidget(search);
    QLabel* message =
        centredMessage(QStringLiteral("Henüz bir şey yok"), QStringLiteral("pageMessage"), &page);
    body->addWidget(message, 1);
    page.resize(640, 300);
    page.show();
    QCoreApplication::processEvents();

    auto* strip = page.findChild<ModuleSubtitleBar*>();
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->text(), QStringLiteral("Belgeleri yönet"));
    EXPECT_EQ(page.findChild<QToolButton*>(QStringLiteral("pageSearch")), search);
    EXPECT_EQ(search->toolTip(), QStringLiteral("Belgelerde ara"));
    EXPECT_TRUE(search->autoRaise());
    EXPECT_EQ(search->geometry().right() + 1, 640 - 8);
    EXPECT_LE(strip->geometry().right(), search->geometry().left());
    EXPECT_GT(strip->width(), 640 / 2);
    // The message sits under the head, centred and wrapping, 32 px in from either side.
    EXPECT_EQ(message->objectName(), QStringLiteral("pageMessage"));
    EXPECT_GE(message->geometry().top(), strip->geometry().bottom());
    EXPECT_EQ(message->alignment(), Qt::AlignCenter);
    EXPECT_TRUE(message->wordWrap());
    EXPECT_EQ(message->contentsMargins(), QMargins(32, 0, 32, 0));
}

// A sheet of the saved PDF's look: the handle centred on top, then each entry a named row whose
// tap is reported, its text in the given colour or the theme's, its second line only when given.
TEST_F(SharedViewsTest, SheetRowsAreNamedTappableEntriesUnderTheHandle)
{
    struct Case {
        const char* name;
        QString subtitle;
        QColor textColour;
        int labels;
        bool coloured;
    };
    const Case cases[] = {
        {"plain", {}, {}, 1, false},
        {"with a second line", QStringLiteral("Her sayfa ayrı bir PNG olur"), {}, 2, false},
        {"in its own colour", {}, QColor(0xC6, 0x28, 0x28), 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QDialog sheet;
        QVBoxLayout* column = PdfReadySheet::startSheet(&sheet, 14, 10);
        TapRow* row = PdfReadySheet::addRow(
            column, &sheet, QStringLiteral("entry"), QStringLiteral("image"), Qt::black,
            QStringLiteral("Resimlere Ayır"), c.subtitle, c.textColour);
        sheet.resize(360, 200);
        sheet.show();
        QCoreApplication::processEvents();

        EXPECT_EQ(column->contentsMargins(), QMargins(20, 14, 20, 18));
        // The drag handle in the middle of the head row, the close button at its right end.
        QFrame* handle = nullptr;
        for (QFrame* frame : sheet.findChildren<QFrame*>()) {
            handle = frame->size() == QSize(36, 4) ? frame : handle;
        }
        ASSERT_NE(handle, nullptr);
        auto* close = sheet.findChild<QToolButton*>(QStringLiteral("sheetClose"));
        ASSERT_NE(close, nullptr);
        EXPECT_GT(close->geometry().left(), handle->geometry().right());
        EXPECT_EQ(handle->size(), QSize(36, 4));
        EXPECT_EQ(handle->geometry().center().x(), sheet.rect().center().x());
        EXPECT_EQ(sheet.findChild<TapRow*>(QStringLiteral("entry")), row);
        EXPECT_GT(row->geometry().top(), handle->geometry().bottom() + 10);
        QList<QLabel*> texts;
        for (QLabel* label : row->findChildren<QLabel*>()) {
            if (!label->text().isEmpty()) {
                texts.append(label);
            }
        }
        ASSERT_EQ(texts.size(), c.labels);
        EXPECT_EQ(texts.first()->text(), QStringLiteral("Resimlere Ayır"));
        EXPECT_EQ(texts.first()->styleSheet().contains(QStringLiteral("#c62828")), c.coloured);
        if (c.labels == 2) {
            EXPECT_EQ(texts.last()->text(), c.subtitle);
        }
        bool tapped = false;
        QObject::connect(row, &TapRow::clicked, &sheet, [&tapped] { tapped = true; });
        QTest::mouseClick(row, Qt::LeftButton, {}, row->rect().center());
        EXPECT_TRUE(tapped);
    }
}

// A wrapping title: as many lines as it needs up to the limit, each within the width, the last
// cut with an ellipsis only when the text goes on beyond it.
TEST_F(SharedViewsTest, ElidedLinesWrapUpToTheLimitAndCutTheLast)
{
    struct Case {
        const char* name;
        QString text;
        int maxLines;
        int lines;
        bool cut;
    };
    const QString longText = QStringLiteral(
        "İş Sağlığı ve Güvenliği Eğitim Sertifikası ve Yıllık Periyodik Muayene Raporları Dosyası");
    const Case cases[] = {
        {"short, one line", QStringLiteral("Fatura"), 2, 1, false},
        {"long, cut on the second", longText, 2, 2, true},
        {"long, cut on the only line", longText, 1, 1, true},
        {"long, room enough", longText, 12, -1, false},
    };
    QFont font = QApplication::font();
    font.setPixelSize(14);
    const QFontMetrics metrics(font);
    constexpr int kWidth = 140;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QStringList lines = elidedLines(c.text, font, kWidth, c.maxLines);
        if (c.lines > 0) {
            EXPECT_EQ(lines.size(), c.lines);
        } else {
            EXPECT_GT(lines.size(), 2);
            EXPECT_LT(lines.size(), c.maxLines);
        }
        for (const QString& line : lines) {
            EXPECT_LE(metrics.horizontalAdvance(line), kWidth) << line.toStdString();
        }
        EXPECT_EQ(lines.last().endsWith(QChar(0x2026)), c.cut);
        if (!c.cut) {
            EXPECT_EQ(lines.join(QLatin1Char(' ')), c.text);
        }
    }
}

// A named label carries its name, font, text and parent; the font is really the one given,
// not the parent's.
TEST_F(SharedViewsTest, ANamedLabelCarriesItsNameFontAndText)
{
    struct Case {
        const char* name;
        QString objectName;
        QFont font;
        QString text;
    };
    const AppThemeData& theme = AppTheme::current();
    const Case cases[] = {
        {"a figure filled in later", QStringLiteral("leaveRemaining"), theme.font(28, 700), {}},
        {"a heading with its text", QStringLiteral("healthName"), theme.font(16, 600),
         QStringLiteral("Ayşe Yılmaz")},
        {"a plain caption", QStringLiteral("caption"), theme.font(14), QStringLiteral("Bu ay")},
    };
    QWidget parent;
    parent.setFont(theme.font(9));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QLabel* label = namedLabel(c.objectName, c.font, &parent, c.text);
        EXPECT_EQ(label->parentWidget(), &parent);
        EXPECT_EQ(parent.findChild<QLabel*>(c.objectName), label);
        EXPECT_EQ(label->text(), c.text);
        EXPECT_EQ(label->font(), c.font);
        EXPECT_NE(label->font(), parent.font());
    }
}

// A centred label is named and holds its text in its middle on one line, edge to edge, where a
// centred message wraps inside its margins.
TEST_F(SharedViewsTest, ACentredLabelHoldsItsTextInItsMiddleOnOneLine)
{
    QWidget page;
    QLabel* label =
        centredLabel(QStringLiteral("Bu klasörde belge yok."), QStringLiteral("docsEmpty"), &page);
    EXPECT_EQ(label->parentWidget(), &page);
    EXPECT_EQ(page.findChild<QLabel*>(QStringLiteral("docsEmpty")), label);
    EXPECT_EQ(label->text(), QStringLiteral("Bu klasörde belge yok."));
    EXPECT_EQ(label->alignment(), Qt::AlignCenter);
    EXPECT_FALSE(label->wordWrap());
    EXPECT_EQ(label->contentsMargins(), QMargins());
}

// A variant button carries its name, look, text and icon; without an icon it has none, as a
// button made of its text alone.
TEST_F(SharedViewsTest, AVariantButtonCarriesItsNameLookTextAndIcon)
{
    struct Case {
        const char* name;
        QString objectName;
        QString variant;
        QString text;
        QIcon icon;
    };
    const QIcon folder = MaterialIcons::icon(QStringLiteral("folder_open"), Qt::white, 18);
    const Case cases[] = {
        {"filled with its text", QStringLiteral("mappingContinue"), QStringLiteral("filled"),
         QStringLiteral("Devam"), QIcon()},
        {"outlined with an icon", QStringLiteral("chooseImportFile"), QStringLiteral("outlined"),
         QStringLiteral("Dosya Seç"), folder},
        {"a text row filled in later", QStringLiteral("zimmetDateRow"), QStringLiteral("text"),
         QString(), QIcon()},
        // No variant: a named button in the default look.
        {"named, with its icon", QStringLiteral("summaryCopyButton"), QString(),
         QStringLiteral("Kopyala"), folder},
        {"named, filled in later", QStringLiteral("noteDateButton"), QString(), QString(), QIcon()},
    };
    QWidget parent;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QPushButton* button = c.variant.isNull()
                                  ? namedButton(c.objectName, &parent, c.text, c.icon)
                                  : variantButton(c.objectName, c.variant, &parent, c.text, c.icon);
        EXPECT_EQ(button->parentWidget(), &parent);
        EXPECT_EQ(parent.findChild<QPushButton*>(c.objectName), button);
        EXPECT_EQ(button->property("variant").isValid(), !c.variant.isNull());
        EXPECT_EQ(button->property("variant").toString(), c.variant);
        EXPECT_EQ(button->text(), c.text);
        EXPECT_EQ(button->icon().isNull(), c.icon.isNull());
        if (!c.icon.isNull()) {
            EXPECT_EQ(button->icon().pixmap(18).toImage(), c.icon.pixmap(18).toImage());
        }
    }
}

// A note's cut line gathers the rest onto one line: its line breaks and runs of spaces become
// single spaces, while the lines above it keep their words as typed.
TEST_F(SharedViewsTest, ElidedLinesMayGatherTheRestOntoTheCutLine)
{
    QFont font = QApplication::font();
    font.setPixelSize(14);
    const QString note = QStringLiteral(
        "Kerim'e ara\nMalzeme   siparişi\n\nçimento, kum, demir ve boya için teklif al");
    struct Case {
        const char* name;
        int width;
        int maxLines;
    };
    const Case cases[] = {
        {"wide, cut on the only line", 2000, 1},
        {"narrow, cut on the third", 120, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QStringList typed = elidedLines(note, font, c.width, c.maxLines);
        const QStringList gathered = elidedLines(note, font, c.width, c.maxLines, true);
        ASSERT_EQ(gathered.size(), typed.size());
        EXPECT_EQ(gathered.mid(0, gathered.size() - 1), typed.mid(0, typed.size() - 1));
        EXPECT_FALSE(gathered.last().contains(QLatin1Char('\n')));
        EXPECT_FALSE(gathered.last().contains(QStringLiteral("  ")));
    }
    // Without the option the breaks stay in the one line.
    EXPECT_TRUE(elidedLines(note, font, 2000, 1).constFirst().contains(QLatin1Char('\n')));
    EXPECT_EQ(elidedLines(note, font, 2000, 1, true).constFirst(),
              QStringLiteral("Kerim'e ara Malzeme siparişi çimento, kum, demir ve boya için teklif "
                             "al"));
}

// An icon label holds the icon's own picture in the colour and size asked, in the parent given.
TEST_F(SharedViewsTest, AnIconLabelShowsTheIconInItsColourAndSize)
{
    struct Case {
        const char* name;
        QString icon;
        QColor color;
        int size;
    };
    const Case cases[] = {
        {"banner", QStringLiteral("inbox"), QColor(0x2E, 0x7D, 0x32), 22},
        {"heading", QStringLiteral("category"), QColor(0x75, 0x75, 0x75), 18},
        {"sheet tick", QStringLiteral("check_circle"), QColor(0xC6, 0x28, 0x28), 28},
        {"lock pad", QStringLiteral("lock"), QColor(0x1B, 0x5E, 0x20), 56},
        {"help", QStringLiteral("help_outline"), QColor(Qt::red), 19},
        {"switched off", QStringLiteral("bolt"), QColor(0x22, 0x34, 0x4F), 22},
    };
    QWidget parent;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QLabel* label = iconOnlyLabel(c.icon, c.color, c.size, &parent);
        EXPECT_EQ(label->parentWidget(), &parent);
        EXPECT_TRUE(label->text().isEmpty());
        const QImage shown = label->pixmap().toImage();
        EXPECT_EQ(shown, MaterialIcons::pixmap(c.icon, c.color, c.size).toImage());
        EXPECT_EQ(shown.size(), QSize(c.size, c.size) * shown.devicePixelRatio());
        // A symbol in another colour is another picture: the colour is really used.
        EXPECT_NE(shown, MaterialIcons::pixmap(c.icon, Qt::blue, c.size).toImage());
        // The held one keeps the icon's size whatever its row gives it.
        QLabel* held = fixedIconLabel(c.icon, c.color, c.size, &parent);
        EXPECT_EQ(held->pixmap().toImage(), shown);
        EXPECT_EQ(held->minimumSize(), QSize(c.size, c.size));
        EXPECT_EQ(held->maximumSize(), QSize(c.size, c.size));
    }
}

// A saving button says so, takes no click and shows a spinner over its icon, and keeps its corner
// as its width changes; afterwards it has its own label back. An idle button told it is not
// saving keeps its label.
TEST_F(SharedViewsTest, FloatingButtonShowsItsSavingAndTakesItsLabelBack)
{
    struct Case {
        const char* name;
        std::optional<QString> savingText;
        QString shown;
    };
    const Case cases[] = {
        {"the usual words", std::nullopt, QStringLiteral("Kaydediliyor...")},
        {"its own words", QStringLiteral("Aktarılıyor"), QStringLiteral("Aktarılıyor")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget page;
        page.resize(640, 480);
        page.show();
        auto* button =
            new FloatingActionButton(QStringLiteral("check"), QStringLiteral("İçe Aktar"), &page);
        // Made after the page showed: hidden until shown.
        button->show();
        button->followCorner(16, 16);
        const int idleWidth = button->width();
        button->showSaving(false);
        EXPECT_EQ(button->text(), QStringLiteral("İçe Aktar"));
        EXPECT_FALSE(button->isSaving());

        if (c.savingText) {
            button->showSaving(true, *c.savingText);
        } else {
            button->showSaving(true);
        }
        EXPECT_TRUE(button->isSaving());
        EXPECT_EQ(button->text(), c.shown);
        EXPECT_FALSE(button->isEnabled());
        EXPECT_NE(button->width(), idleWidth);
        EXPECT_EQ(button->geometry().right() + 1, 640 - 16);
        auto* spinner = button->findChild<BusySpinner*>();
        ASSERT_NE(spinner, nullptr);
        EXPECT_TRUE(spinner->isVisible());
        // Centred over the 24 px icon that starts 16 px in.
        EXPECT_EQ(spinner->geometry().center().x(), QRect(16, 16, 24, 24).center().x());
        EXPECT_EQ(spinner->geometry().center().y(), button->rect().center().y());

        button->showSaving(false);
        EXPECT_FALSE(button->isSaving());
        EXPECT_EQ(button->text(), QStringLiteral("İçe Aktar"));
        EXPECT_TRUE(button->isEnabled());
        EXPECT_EQ(button->width(), idleWidth);
        EXPECT_EQ(button->geometry().right() + 1, 640 - 16);
        EXPECT_FALSE(spinner->isVisible());
    }
}

// The question answers yes only by its yes button; a question about what cannot be undone has
// that button red and not the default.
TEST_F(SharedViewsTest, ConfirmQuestionAnswersByItsButtonsAndMayBeRed)
{
    struct Case {
        const char* name;
        bool danger;
        const char* pressed;
        bool answer;
        QString variant;
        QString window;  // the name asked for the question's window; none keeps its own
    };
    const Case cases[] = {
        {"plain, yes", false, "confirmYesButton", true, QStringLiteral("filled"), {}},
        {"plain, no", false, "confirmNoButton", false, QStringLiteral("filled"), {}},
        {"red, yes", true, "confirmYesButton", true, QStringLiteral("danger"), {}},
        {"red, no", true, "confirmNoButton", false, QStringLiteral("danger"), {}},
        {"named, yes", false, "confirmYesButton", true, QStringLiteral("filled"),
         QStringLiteral("officeQuestion")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget page;
        page.show();
        QString variant;
        bool isDefault = false;
        QString window;
        ModalDriver answer([&](QWidget* dialog) {
            window = dialog->objectName();
            auto* yes = dialog->findChild<QPushButton*>(QStringLiteral("confirmYesButton"));
            variant = yes->property("variant").toString();
            isDefault = yes->isDefault();
            dialog->findChild<QPushButton*>(QString::fromLatin1(c.pressed))->click();
        });
        EXPECT_EQ(
            confirmQuestion(&page, QStringLiteral("Silinsin mi?"), QStringLiteral("Geri alınamaz."),
                            QStringLiteral("Sil"), c.danger, c.window),
            c.answer);
        EXPECT_EQ(window, c.window.isEmpty() ? QStringLiteral("confirmDialog") : c.window);
        EXPECT_EQ(variant, c.variant);
        EXPECT_EQ(isDefault, !c.danger);
    }
}

// The page's dialog answers until a test replaces it; a null replacement brings it back, and a
// cancelled pick is nothing either way.
TEST_F(SharedViewsTest, PickerSeamAnswersByTheDialogUntilReplaced)
{
    QWidget page;
    QWidget* askedBy = nullptr;
    PickerSeam<QString> seam([&](QWidget* parent) {
        askedBy = parent;
        return std::optional<QString>(QStringLiteral("/dialog"));
    });
    struct Case {
        const char* name;
        PickerSeam<QString>::Picker replacement;
        std::optional<QString> picked;
        bool dialogAsked;
    };
    const Case cases[] = {
        {"the dialog", nullptr, QStringLiteral("/dialog"), true},
        {"a test's answer",
         [](QWidget*) { return std::optional<QString>(QStringLiteral("/test")); },
         QStringLiteral("/test"), false},
        {"a test's cancel", [](QWidget*) { return std::optional<QString>(); }, std::nullopt, false},
        {"the dialog again", nullptr, QStringLiteral("/dialog"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        askedBy = nullptr;
        seam.replace(c.replacement);
        EXPECT_EQ(seam.pick(&page), c.picked);
        EXPECT_EQ(askedBy, c.dialogAsked ? &page : nullptr);
    }
}

// A dialog asked with more than its parent gets the same from the seam, the dialog or the test's
// replacement alike.
TEST_F(SharedViewsTest, APickerSeamPassesTheAskedExtensionsOn)
{
    QWidget page;
    PickerSeam<QString, const QStringList&> seam([](QWidget*, const QStringList& extensions) {
        return std::optional<QString>(QStringLiteral("dialog:") + extensions.join(u','));
    });
    const QStringList pdf{QStringLiteral("pdf")};
    const QStringList images{QStringLiteral("png"), QStringLiteral("jpg")};
    EXPECT_EQ(seam.pick(&page, images), QStringLiteral("dialog:png,jpg"));
    seam.replace([](QWidget*, const QStringList& extensions) {
        return std::optional<QString>(QStringLiteral("test:") + extensions.join(u','));
    });
    EXPECT_EQ(seam.pick(&page, pdf), QStringLiteral("test:pdf"));
    seam.replace(nullptr);
    EXPECT_EQ(seam.pick(&page, pdf), QStringLiteral("dialog:pdf"));
}

// A page ends itself on the stack that holds it when it is the top page there, and nowhere
// else; a page on no stack is told so.
TEST_F(SharedViewsTest, APageClosesItselfOnlyFromTheTopOfItsStack)
{
    struct Case {
        const char* name;
        bool onStack;
        bool coveredAfter;
        bool closed;
    };
    const Case cases[] = {
        {"the top page", true, false, true},
        {"a covered page", true, true, false},
        {"on no stack", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PageStack stack;
        stack.push(new QLabel(QStringLiteral("Ayarlar")));
        QWidget loose;
        auto* page = new QWidget;
        if (c.onStack) {
            stack.push(page);
        } else {
            page->setParent(&loose);
        }
        if (c.coveredAfter) {
            stack.push(new QLabel(QStringLiteral("Üstte")));
        }
        const QPointer<QWidget> watched(page);
        const int depth = stack.depth();
        EXPECT_EQ(PageStack::closeOwn(page), c.closed);
        if (c.closed) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        EXPECT_EQ(stack.depth(), c.closed ? depth - 1 : depth);
        EXPECT_EQ(watched.isNull(), c.closed);
    }
}

namespace {

// An import page of one step of rows whose commit is counted and finishes at once.
class CountingImportPage : public ImportPage {
public:
    CountingImportPage()
        : ImportPage(QStringLiteral("countingImport"), QStringLiteral("Dosyadan Al"),
                     QStringLiteral("countingCommit"), nullptr)
    {
        column = addRowsStep(rows);
    }

    QCoro::Task<> commit() override
    {
        ++commits;
        co_return;
    }

    using ImportPage::commitButton;
    using ImportPage::finishImport;
    using ImportPage::setSaving;
    using ImportPage::steps;

    QWidget* rows = nullptr;
    QVBoxLayout* column = nullptr;
    int commits = 0;
};

// A dialog that only lays out the answer buttons under an empty column.
class AnswerButtonsDialog : public CutCornerDialog {
public:
    explicit AnswerButtonsDialog(bool mainDefault)
    {
        auto* column = new QVBoxLayout(this);
        column->addWidget(new QLabel(QStringLiteral("Alan"), this));
        buttons = addAnswerButtons(column, QStringLiteral("Vazgeç"), "otherButton",
                                   QStringLiteral("Kaydet"), "mainButton", mainDefault);
    }
    AnswerButtons buttons{};
};

}  // namespace

// An import page: its title over its steps, a step of rows with room under it for "İçe Aktar",
// whose click commits; while saving the rows take no input; a finished import tells so once and
// leaves its stack.
TEST_F(SharedViewsTest, AnImportPageCommitsSavesAndFinishesOnce)
{
    PageStack stack;
    stack.push(new QLabel(QStringLiteral("Kişiler")));
    auto* page = new CountingImportPage;
    stack.push(page);
    stack.resize(600, 500);
    stack.show();
    EXPECT_EQ(page->objectName(), QStringLiteral("countingImport"));
    EXPECT_EQ(findIn<PageTitleBar>(page, "pageTitleBar")->title(), QStringLiteral("Dosyadan Al"));
    EXPECT_EQ(page->rows->parentWidget(), page->steps());
    EXPECT_NE(page->steps()->indexOf(page->rows), -1);
    EXPECT_EQ(page->column->contentsMargins(),
              QMargins(16, 8, 16, FloatingActionButton::kHeight + 32));

    FloatingActionButton* commit = findIn<FloatingActionButton>(page, "countingCommit");
    EXPECT_EQ(commit, page->commitButton());
    EXPECT_EQ(commit->text(), QStringLiteral("İçe Aktar"));
    QTest::mouseClick(commit, Qt::LeftButton);
    EXPECT_EQ(page->commits, 1);

    page->setSaving(true, page->rows);
    EXPECT_TRUE(page->isSaving());
    EXPECT_FALSE(page->rows->isEnabled());
    page->setSaving(false, page->rows);
    EXPECT_FALSE(page->isSaving());
    EXPECT_TRUE(page->rows->isEnabled());
    EXPECT_EQ(commit->text(), QStringLiteral("İçe Aktar"));

    QSignalSpy finished(page, &ImportPage::finished);
    page->finishImport(QStringLiteral("3 kayıt aktarıldı"));
    ASSERT_EQ(finished.count(), 1);
    EXPECT_TRUE(finished.first().first().toBool());
    EXPECT_EQ(stack.depth(), 1);
}

TEST_F(SharedViewsTest, AnswerButtonsStandAtTheRowsEndAndLeaveTheDialogOpen)
{
    for (const bool mainDefault : {true, false}) {
        SCOPED_TRACE(mainDefault ? "main is the default" : "main is no default");
        AnswerButtonsDialog dialog(mainDefault);
        dialog.resize(400, 160);
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        QPushButton* other = dialog.findChild<QPushButton*>(QStringLiteral("otherButton"));
        QPushButton* main = dialog.findChild<QPushButton*>(QStringLiteral("mainButton"));
        ASSERT_EQ(other, dialog.buttons.other);
        ASSERT_EQ(main, dialog.buttons.main);
        EXPECT_EQ(other->text(), QStringLiteral("Vazgeç"));
        EXPECT_EQ(main->text(), QStringLiteral("Kaydet"));
        EXPECT_EQ(other->property("variant").toString(), QStringLiteral("text"));
        EXPECT_EQ(main->property("variant").toString(), QStringLiteral("filled"));
        EXPECT_EQ(main->isDefault(), mainDefault);
        // Side by side under the field, the main one last at the right end.
        const QRect otherAt = other->geometry();
        const QRect mainAt = main->geometry();
        EXPECT_LT(otherAt.right(), mainAt.left());
        EXPECT_EQ(otherAt.center().y(), mainAt.center().y());
        EXPECT_GE(mainAt.right(), dialog.layout()->contentsRect().right() - 1);
        // Neither ends the dialog: its owner connects them.
        other->click();
        main->click();
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(dialog.result(), 0);
    }
}

TEST_F(SharedViewsTest, ADividerRunsAcrossItsColumnInTheColourAsked)
{
    struct Case {
        const char* name;
        QString color;
    };
    const Case cases[] = {
        {"the light grey", kDividerGrey},
        {"a colour of its own", QStringLiteral("#C62828")},
        {"the style's own", QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget page;
        auto* column = new QVBoxLayout(&page);
        column->addWidget(new QLabel(QStringLiteral("Üst"), &page));
        QFrame* line = addDivider(column, &page, c.color);
        column->addWidget(new QLabel(QStringLiteral("Alt"), &page));
        page.resize(240, 120);
        page.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
        EXPECT_EQ(line->parentWidget(), &page);
        EXPECT_EQ(column->indexOf(line), 1);
        EXPECT_EQ(line->frameShape(), QFrame::HLine);
        EXPECT_EQ(line->width(), column->contentsRect().width());
        if (c.color.isEmpty()) {
            EXPECT_TRUE(line->styleSheet().isEmpty());
            continue;
        }
        // The colour reaches the line's own palette, which draws it.
        line->ensurePolished();
        EXPECT_EQ(line->palette().color(QPalette::WindowText).rgb(), QColor(c.color).rgb());
    }
}

TEST_F(SharedViewsTest, ASpinnerOverAButtonWaitsHiddenInItsMiddle)
{
    for (const int size : {18, 24}) {
        SCOPED_TRACE(size);
        QWidget page;
        auto* column = new QVBoxLayout(&page);
        auto* button = new QPushButton(QStringLiteral("Bağlan ve Kaydet"), &page);
        column->addWidget(button);
        BusySpinner* spinner = BusySpinner::over(button, size, QStringLiteral("buttonSpinner"));
        page.resize(300, 80);
        page.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
        EXPECT_EQ(button->findChild<BusySpinner*>(QStringLiteral("buttonSpinner")), spinner);
        EXPECT_EQ(spinner->parentWidget(), button);
        EXPECT_FALSE(spinner->isVisible());
        EXPECT_EQ(spinner->size(), QSize(size, size));

        button->setText(QString());
        spinner->show();
        QCoreApplication::processEvents();
        EXPECT_TRUE(spinner->isVisible());
        EXPECT_EQ(spinner->size(), QSize(size, size));
        EXPECT_LE(std::abs(spinner->geometry().center().x() - button->rect().center().x()), 1);
        EXPECT_LE(std::abs(spinner->geometry().center().y() - button->rect().center().y()), 1);
    }
}

// An edge layout fills its widget to the edges; a padded one holds its items inside its margins.
TEST_F(SharedViewsTest, AnEdgeLayoutFillsItsWidgetToTheEdgesAndAPaddedOneToItsMargins)
{
    struct Case {
        const char* name;
        bool column;
        int spacing;
        std::optional<QMargins> padded;
    };
    const Case cases[] = {
        {"a column with the style's room", true, -1, {}},
        {"a column with none", true, 0, {}},
        {"a row six apart", false, 6, {}},
        {"a card's column", true, 8, QMargins(16, 12, 16, 12)},
        {"a padded row with the style's room", false, -1, QMargins(12, 8, 12, 8)},
        {"uneven sides", true, 0, QMargins(24, 14, 24, 20)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget part;
        QBoxLayout* layout = nullptr;
        if (c.padded) {
            layout = c.column ? static_cast<QBoxLayout*>(paddedColumn(&part, *c.padded, c.spacing))
                              : static_cast<QBoxLayout*>(paddedRow(&part, *c.padded, c.spacing));
        } else {
            layout = c.column ? static_cast<QBoxLayout*>(edgeColumn(&part, c.spacing))
                              : static_cast<QBoxLayout*>(edgeRow(&part, c.spacing));
        }
        const QMargins margins = c.padded.value_or(QMargins());
        EXPECT_EQ(part.layout(), layout);
        EXPECT_EQ(layout->direction(),
                  c.column ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
        EXPECT_EQ(layout->contentsMargins(), margins);
        auto* first = new QLabel(QStringLiteral("Bir"), &part);
        auto* second = new QLabel(QStringLiteral("İki"), &part);
        layout->addWidget(first, 1);
        layout->addWidget(second, 1);
        // The room between the items is asked or, when not, as a layout made by hand has it.
        QWidget plain;
        auto* byHand = new QVBoxLayout(&plain);
        EXPECT_EQ(layout->spacing(), c.spacing < 0 ? byHand->spacing() : c.spacing);
        part.resize(200, 120);
        part.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&part));
        EXPECT_EQ(first->geometry().topLeft(), QPoint(margins.left(), margins.top()));
        EXPECT_EQ(second->geometry().bottomRight(),
                  part.rect().marginsRemoved(margins).bottomRight());
        const int gap = c.column ? second->y() - first->geometry().bottom() - 1
                                 : second->x() - first->geometry().right() - 1;
        EXPECT_EQ(gap, layout->spacing());
    }
}

TEST_F(SharedViewsTest, ADialogColumnStartsWithItsTitleInTheLargeTitleFont)
{
    for (const int spacing : {12, 14}) {
        SCOPED_TRACE(spacing);
        CutCornerDialog dialog;
        QVBoxLayout* column = dialogColumn(&dialog, QStringLiteral("Kurtarma Kodunuz"), spacing);
        auto* field = new QLabel(QStringLiteral("Alan"), &dialog);
        column->addWidget(field);
        EXPECT_EQ(dialog.layout(), column);
        EXPECT_EQ(column->spacing(), spacing);
        ASSERT_EQ(column->count(), 2);
        auto* title = qobject_cast<QLabel*>(column->itemAt(0)->widget());
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->text(), QStringLiteral("Kurtarma Kodunuz"));
        EXPECT_EQ(title->font(), AppTheme::current().titleLarge());
        dialog.resize(360, 160);
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        EXPECT_EQ(field->y() - title->geometry().bottom() - 1, spacing);
    }
}

// A grid of tiles wraps its cells at the view's width, row after row, with nothing to scroll
// sideways, and a click on a tile selects nothing.
TEST_F(SharedViewsTest, ATileGridWrapsItsCellsAtItsWidth)
{
    struct Case {
        const char* name;
        int width;
        int perRow;
    };
    const Case cases[] = {
        {"two a row", 250, 2},
        {"three a row", 340, 3},
        {"all in one row", 700, 6},
    };
    QStringListModel model({QStringLiteral("İş Teklifi"), QStringLiteral("Fatura"),
                            QStringLiteral("Sözleşme"), QStringLiteral("İSG"),
                            QStringLiteral("Ruhsat"), QStringLiteral("Diğer")});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QListView view;
        makeTileGrid(&view);
        view.setModel(&model);
        view.setGridSize(QSize(100, 60));
        view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.resize(c.width, 400);
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
        view.doItemsLayout();
        const int firstRow = view.visualRect(model.index(0)).top();
        for (int row = 0; row < model.rowCount(); ++row) {
            const QRect cell = view.visualRect(model.index(row));
            EXPECT_EQ(cell.top() - firstRow, (row / c.perRow) * 60) << row;
            EXPECT_LE(cell.right(), view.viewport()->width()) << row;
        }
        EXPECT_FALSE(view.horizontalScrollBar()->isVisible());
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {},
                          view.visualRect(model.index(1)).center());
        EXPECT_TRUE(view.selectionModel()->selectedIndexes().isEmpty());
        EXPECT_EQ(view.editTriggers(), QAbstractItemView::NoEditTriggers);
    }
}

// A page made for a stack is made only when the asker stands on one, and then covers it with
// the arguments given; on no stack nothing is made.
TEST_F(SharedViewsTest, APageIsMadeAndPushedOnlyOnTheAskersStack)
{
    for (const bool onStack : {true, false}) {
        SCOPED_TRACE(onStack ? "on a stack" : "on no stack");
        PageStack stack;
        QWidget loose;
        auto* asker = new QLabel(QStringLiteral("Liste"));
        if (onStack) {
            stack.push(asker);
        } else {
            asker->setParent(&loose);
        }
        QLabel* page = PageStack::pushNew<QLabel>(asker, QStringLiteral("Ayrıntı"));
        EXPECT_EQ(page != nullptr, onStack);
        EXPECT_EQ(stack.depth(), onStack ? 2 : 0);
        if (page) {
            EXPECT_EQ(stack.top(), page);
            EXPECT_EQ(page->text(), QStringLiteral("Ayrıntı"));
        }
        EXPECT_TRUE(loose.findChildren<QLabel*>().size() == (onStack ? 0 : 1));
    }
}
