#pragma once

#include <QList>
#include <QMap>

#include <optional>

#include <QCoroTask>

#include "models/cash_book.h"
#include "models/employee.h"
#include "models/satis.h"
#include "models/stok_malzeme.h"
#include "services/satis_cart.h"
#include "widgets/list_read.h"
#include "widgets/shell_page.h"

class AppState;
class CartLineCard;
class QBoxLayout;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;
class RecordFilterProxy;
template <typename T>
class RecordTableModel;

// "Hızlı Satış": the counter. Materials are picked from the product list (or by barcode) into
// the cart, quantities and prices are typed, and the sale is completed as paid into a cash book
// or charged to a customer. Reads and writes this machine's own database, also on a client.
class HizliSatisScreen : public ShellPage {
    Q_OBJECT
public:
    // Wider than this, the product and cart panes stand side by side.
    static constexpr int kSideBySideWidth = 760;

    explicit HizliSatisScreen(AppState& state, QWidget* parent = nullptr);
    ~HizliSatisScreen() override;

    bool isLoading() const { return m_read->isLoading(); }
    const SatisCart& cart() const { return m_cart; }
    RecordTableModel<StokMalzeme>* products() const { return m_products; }
    RecordFilterProxy* productProxy() const { return m_proxy; }
    bool isSideBySide() const { return m_wide; }

    void addToCart(const StokMalzeme& material);
    // Adds the first material (by name) whose barcode is exactly `code`, or says none has it.
    void addByBarcode(const QString& code);
    void removeLine(int index);
    QCoro::Task<> complete();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QCoro::Task<> load();
    QWidget* buildProductPane();
    QWidget* buildCartPane();
    void scanBarcode();
    void openHistory();
    void placePanes();
    void showProducts();
    void fillChoices();
    void showPayment();
    void refreshAmounts();
    void showCart();
    void setSaving(bool saving);
    QString productSubtitle(const StokMalzeme& material) const;

    AppState& m_state;
    ListRead* m_read;
    QWidget* m_content;
    QBoxLayout* m_panes;
    QWidget* m_productPane;
    QWidget* m_cartPane;
    QFrame* m_divider;
    QLineEdit* m_search;
    QStackedWidget* m_productStack;
    QWidget* m_noProducts;
    QWidget* m_noMatch;
    QListView* m_productList;
    RecordTableModel<StokMalzeme>* m_products;
    RecordFilterProxy* m_proxy;
    QStackedWidget* m_cartStack;
    QWidget* m_cartEmpty;
    QScrollArea* m_cartLines;
    QVBoxLayout* m_cartColumn;
    QList<CartLineCard*> m_cards;
    QLabel* m_total;
    QWidget* m_bookRow;
    QComboBox* m_book;
    QWidget* m_customerRow;
    QComboBox* m_customer;
    QBoxLayout* m_paymentBox;
    QBoxLayout* m_finishBox;
    QLineEdit* m_note;
    QPushButton* m_complete;

    SatisCart m_cart;
    QMap<qint64, double> m_balances;
    QList<CashBook> m_books;
    QList<Employee> m_persons;
    SatisOdemeTuru m_odemeTuru = SatisOdemeTuru::nakit;
    std::optional<qint64> m_bookId;
    std::optional<qint64> m_customerId;
    bool m_saving = false;
    bool m_wide = true;
};
