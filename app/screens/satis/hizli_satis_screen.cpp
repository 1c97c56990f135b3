/*
 * Runs a sales counter with a product list beside or above a cart. load() reads the shelf into the
 * member lists and the product model; a tapped product and a scanned barcode both end in
 * addToCart, which changes m_cart and shows the line as a card. Edits go from the card to m_cart
 * and back through refreshAmounts. complete() checks the cart, stores the sale in a coroutine,
 * then empties the cart and reads the shelf again. Card i in m_cards belongs to line i of m_cart,
 * so the two must gain and lose entries together.
 */
#include "screens/satis/hizli_satis_screen.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>

#include "operations/satis_operations.h"
#include "providers/app_state.h"
#include "screens/satis/cart_line_card.h"
#include "screens/satis/product_row_delegate.h"
#include "screens/satis/satis_history_screen.h"
#include "screens/stock/barcode_scan_screen.h"
#include "services/app_shortcut_registry.h"
#include "services/satis_service.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "utils/turkish_format.h"
#include "widgets/edge_layout.h"
#include "widgets/empty_state.h"
#include "widgets/form_errors.h"
#include "widgets/hint_label.h"
#include "widgets/link_choice.h"
#include "widgets/list_page_body.h"
#include "widgets/loading_stack.h"
#include "widgets/module_subtitle_bar.h"
#include "widgets/page_stack.h"
#include "widgets/record_filter_proxy.h"
#include "widgets/record_list_view.h"
#include "widgets/record_table_model.h"
#include "widgets/scroll_page.h"
#include "widgets/search_field.h"
#include "widgets/snack_bar.h"
#include "widgets/stok_format.h"
#include "widgets/variant_button.h"
#include "widgets/write_feedback.h"

namespace {

// Side by side the panes share the width 6 to 5; stacked, the cart takes 55 % of the height.
constexpr int kProductShareWide = 6;
constexpr int kCartShareWide = 5;
constexpr int kProductShareStacked = 45;
constexpr int kCartShareStacked = 55;

// A page of `stack` that scrolls rather than holding its pane taller than its share.
QScrollArea* scrollable(QWidget* page, QStackedWidget* stack)
{
    // The scroll area takes ownership of the page and the stack takes the scroll area, so a page
    // may be created without a parent, as the cart's line container is.
    QScrollArea* scroll = ScrollPage::area(stack, {});
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(page);
    stack->addWidget(scroll);
    return scroll;
}

// An empty state named `name` as a scrolling page of `stack`.
QScrollArea* emptyPage(const QString& icon, const QString& title, const QString& text,
                       const QString& name, QStackedWidget* stack)
{
    // The scroll area around the empty state is returned, not the state itself, because only a
    // direct page of the stack can be passed to setCurrentWidget.
    auto* empty = new EmptyState(icon, title, text, nullptr, nullptr, name);
    return scrollable(empty, stack);
}

// The column of one of the two panes.
QVBoxLayout* paneColumn(QWidget* pane, const char* name)
{
    pane->setObjectName(QString::fromLatin1(name));
    return edgeColumn(pane, 8);
}

}  // namespace

HizliSatisScreen::HizliSatisScreen(AppState& state, QWidget* parent)
    : ShellPage(QStringLiteral("Hızlı Satış"), parent), m_state(state)
{
    setObjectName(QStringLiteral("hizliSatisScreen"));
    const AppThemeData& theme = AppTheme::current();

    auto* subtitleRow = new QHBoxLayout;
    subtitleRow->addWidget(
        moduleSubtitleBar(QStringLiteral("Sepete ekle, öde, stok otomatik düşsün"), this), 1);
    QPushButton* history =
        namedButton(QStringLiteral("historyButton"), this, QStringLiteral("Satış Geçmişi"),
                    MaterialIcons::icon(QStringLiteral("receipt_long"), theme.scheme.primary));
    connect(history, &QPushButton::clicked, this, &HizliSatisScreen::openHistory);
    subtitleRow->addWidget(history);
    body()->addLayout(subtitleRow);

    auto* loading = new LoadingStack(this);
    body()->addWidget(loading, 1);
    // Nothing read, an empty shelf would be a guess: the reason takes the page. A failed read
    // later keeps the shelf shown and says why in a snack.
    m_read = new ListRead(loading, QStringLiteral("error_outline"),
                          QStringLiteral("hizliSatisError"), ListRead::Wording::sentence,
                          QStringLiteral("Erişilemedi"), ListRead::Later::snack);
    // The counter has no other way to read its shelf anew.
    m_read->setRetry([this] { load(); });
    m_content = new QWidget(loading);
    // The filter watches the content and not the screen, as placePanes decides by the content's
    // width.
    m_content->installEventFilter(this);
    m_panes = new QBoxLayout(QBoxLayout::LeftToRight, m_content);
    m_panes->setContentsMargins(0, 8, 0, 0);
    m_panes->setSpacing(12);
    // Both builders create their pane as a child of m_content, so it has to exist by now.
    m_productPane = buildProductPane();
    m_cartPane = buildCartPane();
    m_divider = new QFrame(m_content);
    m_divider->setObjectName(QStringLiteral("paneDivider"));
    m_divider->setStyleSheet(QStringLiteral("QFrame#paneDivider { background: %1; }")
                                 .arg(theme.scheme.outlineVariant.name()));
    m_panes->addWidget(m_productPane, kProductShareWide);
    m_panes->addWidget(m_divider);
    m_panes->addWidget(m_cartPane, kCartShareWide);
    loading->addWidget(m_content);
    loading->showLoading();
    // m_wide is set to the opposite of what the width says, so that placePanes cannot take its
    // early return. Directions, shares and the divider's size are thus set once even if no later
    // resize crosses the limit.
    m_wide = !(m_content->width() > kSideBySideWidth);
    placePanes();

    AppShortcutRegistry::registerSearch(m_search, [this] { m_search->setFocus(); });
    // The read starts from the event loop, after construction has finished. The timer is bound to
    // the screen, so nothing runs if the screen is destroyed first.
    QTimer::singleShot(0, this, [this] { load(); });
}

HizliSatisScreen::~HizliSatisScreen()
{
    // The registered function captures this screen and must go before it does. m_search is still
    // valid here, because child widgets are deleted only later, by the base class destructor.
    AppShortcutRegistry::unregisterSearch(m_search);
}

QWidget* HizliSatisScreen::buildProductPane()
{
    const AppThemeData& theme = AppTheme::current();
    auto* pane = new QWidget(m_content);
    auto* column = paneColumn(pane, "productPane");

    auto* searchRow = new QHBoxLayout;
    m_search = searchField(QStringLiteral("productSearch"), QStringLiteral("Ürün ara..."), pane);
    m_search->setClearButtonEnabled(true);
    m_search->setMinimumHeight(40);
    searchRow->addWidget(m_search, 1);
    QPushButton* scan =
        namedButton(QStringLiteral("scanButton"), pane, QStringLiteral("Barkod Okut"),
                    MaterialIcons::icon(QStringLiteral("qr_code_scanner"), theme.scheme.primary));
    scan->setMinimumHeight(40);
    connect(scan, &QPushButton::clicked, this, &HizliSatisScreen::scanBarcode);
    searchRow->addWidget(scan);
    column->addLayout(searchRow);

    // The second column's text is worked out from m_balances when it is asked for, so the balances
    // must be current before the rows are set; load() keeps that order.
    m_products = new RecordTableModel<StokMalzeme>(
        {{QStringLiteral("Ürün"), [](const StokMalzeme& m) { return m.name; }},
         {QStringLiteral("Bilgi"), [this](const StokMalzeme& m) { return productSubtitle(m); }}},
        this);
    m_proxy = new RecordFilterProxy(this);
    m_proxy->setSourceModel(m_products);
    // Only the name is searched. Typing a stock quantity or a price does not match the text in the
    // second column.
    m_proxy->setFilterColumns({0});
    connect(m_search, &QLineEdit::textChanged, m_proxy, &RecordFilterProxy::setSearchText);

    m_productStack = new QStackedWidget(pane);
    m_productList = new RecordListView(m_productStack);
    m_productList->setObjectName(QStringLiteral("productList"));
    m_productList->setModel(m_proxy);
    m_productList->setItemDelegate(new ProductRowDelegate(m_productList));
    m_productList->setUniformItemSizes(true);
    m_productList->setAutoFillBackground(false);
    m_productList->viewport()->setAutoFillBackground(false);
    const auto add = [this](const QModelIndex& index) {
        if (const StokMalzeme* material = m_products->recordAt(index)) {
            addToCart(*material);
        }
    };
    connect(m_productList, &QListView::clicked, this, add);
    connect(m_productList, &QListView::activated, this, add);
    m_productStack->addWidget(m_productList);
    m_noProducts = emptyPage(
        QStringLiteral("inventory_2"), QStringLiteral("Stok/Malzeme boş"),
        QStringLiteral("Önce Stok/Malzeme'den satılacak ürünleri ekleyin, isterseniz satış "
                       "fiyatını da girin."),
        QStringLiteral("noProducts"), m_productStack);
    m_noMatch = emptyPage(QStringLiteral("search_off"), QStringLiteral("Sonuç yok"),
                          QStringLiteral("Aramayla eşleşen bir ürün bulunamadı."),
                          QStringLiteral("noProductMatch"), m_productStack);
    column->addWidget(m_productStack, 1);
    ListPageBody::refreshOn(m_proxy, this, [this] { showProducts(); });
    return pane;
}

QWidget* HizliSatisScreen::buildCartPane()
{
    const AppThemeData& theme = AppTheme::current();
    auto* pane = new QWidget(m_content);
    auto* column = paneColumn(pane, "cartPane");

    m_cartStack = new QStackedWidget(pane);
    m_cartEmpty = emptyPage(QStringLiteral("shopping_cart"), QStringLiteral("Sepet boş"),
                            QStringLiteral("Soldan bir ürüne dokunarak sepete ekleyin."),
                            QStringLiteral("cartEmpty"), m_cartStack);
    auto* lines = new QWidget;
    m_cartColumn = paddedColumn(lines, {0, 0, 4, 0}, 8);
    // The stretch keeps the cards at the top and must stay the last item, because addToCart
    // inserts at count() - 1. With two cards the count is 3, so a third card goes in at index 2,
    // before the stretch.
    m_cartColumn->addStretch();
    m_cartLines = scrollable(lines, m_cartStack);
    m_cartLines->setObjectName(QStringLiteral("cartLines"));
    column->addWidget(m_cartStack, 1);

    auto* totalRow = new QHBoxLayout;
    totalRow->addWidget(fontLabel(QStringLiteral("Toplam"), theme.titleMedium(), pane));
    totalRow->addStretch();
    m_total = namedLabel(QStringLiteral("cartTotal"), theme.headlineSmall(), pane,
                         TurkishFormat::formatMoney(0));
    totalRow->addWidget(m_total);
    column->addLayout(totalRow);

    auto* paymentRow = new QHBoxLayout;
    paymentRow->setSpacing(0);
    auto* payment = new QButtonGroup(this);
    payment->setExclusive(true);
    const QList<std::pair<SatisOdemeTuru, const char*>> types = {
        {SatisOdemeTuru::nakit, "payNakit"}, {SatisOdemeTuru::veresiye, "payVeresiye"}};
    for (const auto& [tur, name] : types) {
        QPushButton* button = variantButton(QString::fromLatin1(name), QStringLiteral("chip"), pane,
                                            satisOdemeTuruLabel(tur));
        button->setCheckable(true);
        // The button's id is the enum value itself, so idClicked can cast it straight back to a
        // payment type.
        payment->addButton(button, static_cast<int>(tur));
        paymentRow->addWidget(button, 1);
    }
    // Checking a button in code does not send idClicked, so the rows that fit the first choice are
    // set by the showPayment() call at the end of this method.
    payment->button(static_cast<int>(m_odemeTuru))->setChecked(true);
    connect(payment, &QButtonGroup::idClicked, this, [this](int id) {
        m_odemeTuru = static_cast<SatisOdemeTuru>(id);
        showPayment();
    });
    // Under each other in the narrow cart column, side by side across a stacked cart.
    m_paymentBox = new QBoxLayout(QBoxLayout::TopToBottom);
    m_paymentBox->addLayout(paymentRow, 1);
    column->addLayout(m_paymentBox);

    // A labelled choice beside the payment chips, named `name`.
    const auto choiceRow = [this, pane](const QString& label, const QString& name,
                                        const QString& placeholder, QComboBox*& combo) {
        // combo is a reference to the member pointer, so the call fills m_book or m_customer. The
        // returned row holds label and combo together, which lets showPayment hide both at once.
        combo = new QComboBox(pane);
        combo->setObjectName(name);
        combo->setPlaceholderText(placeholder);
        auto* row = new QWidget(pane);
        auto* layout = edgeRow(row);
        layout->addWidget(fontLabel(label, AppTheme::current().font(12, 500), row));
        layout->addWidget(combo, 1);
        m_paymentBox->addWidget(row, 1);
        return row;
    };
    m_bookRow = choiceRow(QStringLiteral("Kasa"), QStringLiteral("cashBookChoice"),
                          QStringLiteral("Kasa yok"), m_book);
    // QComboBox sends activated only when the user picks an entry. fillChoices can therefore clear
    // and refill the box without overwriting m_bookId; currentIndexChanged would lose the choice
    // on each reload. The customer box relies on the same.
    connect(m_book, &QComboBox::activated, this, [this](int index) {
        m_bookId =
            index < 0 ? std::nullopt : std::optional<qint64>(m_book->itemData(index).toLongLong());
    });
    m_customerRow = choiceRow(QStringLiteral("Müşteri"), QStringLiteral("customerChoice"),
                              QStringLiteral("Müşteri seçin"), m_customer);
    connect(m_customer, &QComboBox::activated, this, [this](int index) {
        m_customerId = index < 0 ? std::nullopt
                                 : std::optional<qint64>(m_customer->itemData(index).toLongLong());
    });

    m_note = new QLineEdit(pane);
    m_note->setObjectName(QStringLiteral("saleNote"));
    m_note->setPlaceholderText(QStringLiteral("Not (opsiyonel)"));
    m_finishBox = new QBoxLayout(QBoxLayout::TopToBottom);
    m_finishBox->addWidget(m_note, 1);
    column->addLayout(m_finishBox);

    m_complete = variantButton(QStringLiteral("completeButton"), QStringLiteral("filled"), pane);
    m_complete->setMinimumHeight(44);
    // The returned task is dropped, which does not cancel it: a QCoro task starts at once, and the
    // coroutine goes on by itself after its first wait.
    connect(m_complete, &QPushButton::clicked, this, [this] { complete(); });
    m_finishBox->addWidget(m_complete, 1);

    // These three calls need the widgets built above, so they come last. The button was created
    // without a text; setSaving gives it its label and icon and disables it while the cart is
    // empty.
    setSaving(false);
    showPayment();
    showCart();
    return pane;
}

QCoro::Task<> HizliSatisScreen::load()
{
    // Asked before the read, since the page may have left its loading state afterwards. It limits
    // the move of the focus to the search field to the first load, so a later reload does not pull
    // the user out of another field.
    const bool first = m_read->isLoading();
    const bool shown = co_await m_read->run<SatisOperations::Shelf>(
        this, SatisOperations::shelf(), [this](SatisOperations::Shelf shelf) {
            // The order matters: productSubtitle reads m_balances as soon as the list asks for the
            // new rows, and fillChoices selects by the two ids, which must first be checked
            // against the new lists.
            m_balances = shelf.balances;
            m_books = shelf.books;
            m_persons = shelf.persons;
            // The first book is chosen until the user picks another; a book gone meanwhile as
            // well.
            if (!recordWithId(m_books, m_bookId)) {
                // If book 7 was chosen and the shelf now holds only 3 and 5, the choice becomes 3.
                // With no books it becomes empty and the placeholder shows.
                m_bookId = m_books.isEmpty() ? std::nullopt : m_books.first().id;
            }
            if (!recordWithId(m_persons, m_customerId)) {
                // Unlike the book, a customer who is gone is not replaced by the first in the
                // list; the choice becomes empty and has to be made again.
                m_customerId.reset();
            }
            m_products->setRows(shelf.materials);
            fillChoices();
        });
    if (!shown) {
        co_return;
    }
    m_read->showState(m_content);
    showProducts();
    if (first) {
        m_search->setFocus();
    }
}

void HizliSatisScreen::fillChoices()
{
    m_book->clear();
    for (const CashBook& book : std::as_const(m_books)) {
        m_book->addItem(book.name, book.id.value_or(0));
    }
    // findData answers -1 for an id that is not in the list, which selects nothing, just like an
    // empty choice.
    m_book->setCurrentIndex(m_bookId ? m_book->findData(*m_bookId) : -1);
    m_customer->clear();
    for (const Employee& person : std::as_const(m_persons)) {
        m_customer->addItem(person.fullName, person.id.value_or(0));
    }
    m_customer->setCurrentIndex(m_customerId ? m_customer->findData(*m_customerId) : -1);
}

QString HizliSatisScreen::productSubtitle(const StokMalzeme& material) const
{
    // A material without an entry in m_balances is shown with a stock of 0.
    QString text = StokFormat::quantityWithUnit(m_balances.value(material.id.value_or(0), 0.0),
                                                material.unit) +
                   QStringLiteral(" mevcut");
    // A sale price of 0 counts as not set, so the row then shows the stock alone.
    if (material.salePrice > 0) {
        text += QStringLiteral("  ·  ") + TurkishFormat::formatMoney(material.salePrice);
    }
    return text;
}

void HizliSatisScreen::showProducts()
{
    // The full model is tested first. With no products at all the proxy is empty too, and the page
    // would otherwise blame the search text.
    if (m_products->rowCount() == 0) {
        m_productStack->setCurrentWidget(m_noProducts);
    } else if (m_proxy->rowCount() == 0) {
        m_productStack->setCurrentWidget(m_noMatch);
    } else {
        m_productStack->setCurrentWidget(m_productList);
    }
}

void HizliSatisScreen::showPayment()
{
    // Hiding a row does not clear its choice: a customer picked earlier is still there after
    // switching to cash and back. complete() copies only the id that belongs to the payment type.
    m_bookRow->setVisible(m_odemeTuru == SatisOdemeTuru::nakit);
    m_customerRow->setVisible(m_odemeTuru == SatisOdemeTuru::veresiye);
}

bool HizliSatisScreen::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_content && event->type() == QEvent::Resize) {
        // The resize is only observed; the base class's answer is returned, so the content still
        // handles the event itself.
        placePanes();
    }
    return ShellPage::eventFilter(watched, event);
}

void HizliSatisScreen::placePanes()
{
    const bool wide = m_content->width() > kSideBySideWidth;
    // A resize that stays on one side of the limit changes nothing. A width of exactly
    // kSideBySideWidth counts as narrow.
    if (wide == m_wide) {
        return;
    }
    m_wide = wide;
    m_panes->setDirection(wide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    m_paymentBox->setDirection(wide ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    m_finishBox->setDirection(wide ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    m_panes->setStretchFactor(m_productPane, wide ? kProductShareWide : kProductShareStacked);
    m_panes->setStretchFactor(m_cartPane, wide ? kCartShareWide : kCartShareStacked);
    // One pixel across the layout's direction, the full length along it.
    m_divider->setMinimumSize(0, 0);
    // setFixedWidth and setFixedHeight pin both minimum and maximum, so the earlier pin has to be
    // released first. Otherwise the divider would be one pixel in both directions after the first
    // switch.
    m_divider->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    if (wide) {
        m_divider->setFixedWidth(1);
    } else {
        m_divider->setFixedHeight(1);
    }
    // The shares hold whatever the panes' contents would ask for.
    const QSizePolicy shared = wide ? QSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred)
                                    : QSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
    // With the size hint ignored along the layout's direction, the stretch factors alone divide
    // the room. Side by side in 1125 pixels, two gaps of 12 and the divider take 25, and the
    // remaining 1100 split 6 to 5 into 600 and 500.
    m_productPane->setSizePolicy(shared);
    m_cartPane->setSizePolicy(shared);
}

void HizliSatisScreen::addToCart(const StokMalzeme& material)
{
    const SatisCart::Added added = m_cart.add(material);
    const SatisCart::Line& line = m_cart.lines()[added.index];
    if (!added.isNew) {
        // The cart has already changed its own text; this only shows it. The write does not come
        // back as quantityEdited, so the cart is not set a second time.
        m_cards[added.index]->setQuantityText(line.quantityText);
    } else {
        auto* card = new CartLineCard(material, line.quantityText, line.priceText);
        // The position is looked up when the signal arrives, not stored in the lambda, because
        // removing a card moves those after it: once the first of three is gone, the second has
        // index 0.
        connect(card, &CartLineCard::quantityEdited, this, [this, card](const QString& text) {
            m_cart.setQuantityText(static_cast<int>(m_cards.indexOf(card)), text);
            refreshAmounts();
        });
        connect(card, &CartLineCard::priceEdited, this, [this, card](const QString& text) {
            m_cart.setPriceText(static_cast<int>(m_cards.indexOf(card)), text);
            refreshAmounts();
        });
        connect(card, &CartLineCard::removeRequested, this,
                [this, card] { removeLine(static_cast<int>(m_cards.indexOf(card))); });
        // Before the closing stretch.
        m_cartColumn->insertWidget(m_cartColumn->count() - 1, card);
        m_cards.append(card);
    }
    refreshAmounts();
    showCart();
    QWidget* card = m_cards[added.index];
    // Scrolling waits for the event loop, so that the layout has placed a new card before its
    // position is used. The timer belongs to the card, so the call is dropped if the card is
    // deleted before then.
    QTimer::singleShot(0, card, [this, card] { m_cartLines->ensureWidgetVisible(card); });
}

void HizliSatisScreen::scanBarcode()
{
    // The stock's scan page; its answer comes only while this counter is still there.
    BarcodeScanScreen::open(this, QStringLiteral("Barkod Okut"),
                            [this](const QString& code) { addByBarcode(code); });
}

void HizliSatisScreen::addByBarcode(const QString& code)
{
    // The search runs over all loaded products and not the filtered list, so a text in the search
    // field does not hide a scanned product. The code must match exactly, and the first product
    // that has it wins.
    for (const StokMalzeme& material : m_products->rows()) {
        if (material.barkod == code) {
            addToCart(material);
            return;
        }
    }
    SnackBar::show(this,
                   QLatin1Char('"') + code + QStringLiteral("\" barkodlu bir ürün bulunamadı."));
}

void HizliSatisScreen::removeLine(int index)
{
    // indexOf answers -1 for a card that is no longer in m_cards, and that request ends here.
    if (index < 0 || index >= m_cards.size()) {
        return;
    }
    // Line and card leave at the same index before refreshAmounts runs, because it pairs the two
    // lists by position.
    m_cart.remove(index);
    CartLineCard* card = m_cards.takeAt(index);
    m_cartColumn->removeWidget(card);
    // Taking the card out of the layout does not hide it; without this it would stay visible at
    // its old place until it is deleted.
    card->hide();
    // The call comes from the card's own removeRequested signal, so deleting it at once would
    // destroy the sender while its signal is still being handled.
    card->deleteLater();
    refreshAmounts();
    showCart();
}

void HizliSatisScreen::refreshAmounts()
{
    for (int i = 0; i < m_cards.size(); ++i) {
        // Reads the line at the card's index, so m_cart must hold at least as many lines as there
        // are cards whenever this runs.
        m_cards[i]->setAmount(m_cart.lines()[i].tutar());
    }
    m_total->setText(TurkishFormat::formatMoney(m_cart.total()));
    // The condition is the same as in setSaving. The cart's fields stay usable during a save, and
    // without m_saving here an edit would enable the button again.
    m_complete->setEnabled(!m_cart.isEmpty() && !m_saving);
}

void HizliSatisScreen::showCart()
{
    m_cartStack->setCurrentWidget(m_cart.isEmpty() ? m_cartEmpty : m_cartLines);
}

void HizliSatisScreen::setSaving(bool saving)
{
    m_saving = saving;
    m_complete->setText(saving ? QStringLiteral("Kaydediliyor...")
                               : QStringLiteral("Satışı Tamamla"));
    m_complete->setIcon(saving ? QIcon()
                               : MaterialIcons::icon(QStringLiteral("check"),
                                                     AppTheme::current().scheme.onPrimary, 20));
    m_complete->setEnabled(!m_cart.isEmpty() && !saving);
}

QCoro::Task<> HizliSatisScreen::complete()
{
    // The event loop keeps running while the sale is being stored, so a second start is possible
    // in principle; the flag keeps it from storing the cart twice.
    if (m_saving) {
        co_return;
    }
    // A typed text that is no number is said, never sold as 0; the cart keeps it.
    if (const std::optional<SatisCart::Unread> unread = m_cart.firstUnread()) {
        // value() gives a null pointer for an index outside the list, hence the test before the
        // card's field is used.
        CartLineCard* card = m_cards.value(unread->index);
        FormErrors::refuse(this, unread->message, {card ? card->field(unread->price) : nullptr});
        co_return;
    }
    // The lines are taken once, before the wait. The same list is checked and stored, so edits
    // made meanwhile do not reach the sale.
    const QList<SatisKalemi> lines = m_cart.saleLines();
    if (const auto refusal = SatisService::validate(m_bookId, m_customerId, lines, m_odemeTuru)) {
        SnackBar::show(this, *refusal);
        co_return;
    }
    setSaving(true);
    Satis sale;
    sale.odemeTuru = m_odemeTuru;
    // Both choices may be set, since the hidden one is kept. Only the one that fits the payment
    // type goes into the sale; the other id stays empty.
    if (m_odemeTuru == SatisOdemeTuru::nakit) {
        sale.cashBookId = m_bookId;
    } else {
        sale.customerId = m_customerId;
    }
    sale.note = m_note->text().trimmed();
    // The pointer becomes null if the screen is destroyed during the wait, and the failure path
    // below tests it before it touches a member.
    const QPointer<QWidget> self(this);
    const std::optional<Satis> stored =
        co_await awaitStored(self, SatisOperations::complete(sale, lines));
    if (!stored) {
        // The cart, the choices and the note stay for another try.
        if (self) {
            setSaving(false);
        }
        co_return;
    }
    m_state.bumpCash();
    m_cart.clear();
    for (CartLineCard* card : std::as_const(m_cards)) {
        m_cartColumn->removeWidget(card);
        card->deleteLater();
    }
    // Must come before refreshAmounts: the cart is already empty, and a card left in the list
    // would read a line that no longer exists.
    m_cards.clear();
    m_note->clear();
    refreshAmounts();
    showCart();
    // Not awaited, so the message below does not wait for the stock to be read. The new balances
    // reach the product list once the read is done.
    load();
    setSaving(false);
    // The sum comes from the stored sale, as the cart is already empty here and its total would be
    // 0.
    SnackBar::show(this, QStringLiteral("Satış tamamlandı — ") +
                             TurkishFormat::formatMoney(stored->totalAmount));
}

void HizliSatisScreen::openHistory()
{
    PageStack::pushNew<SatisHistoryScreen>(this);
}
