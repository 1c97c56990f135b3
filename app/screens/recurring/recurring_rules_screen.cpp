#include "screens/recurring/recurring_rules_screen.h"

#include <QListView>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>
#include <QTimer>
#include <QVBoxLayout>

#include "operations/data_changes.h"
#include "operations/recurring_rule_operations.h"
#include "screens/recurring/recurring_rule_dialog.h"
#include "services/recurring_rule_list.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "utils/friendly_error.h"
#include "utils/turkish_format.h"
#include "widgets/confirm_dialog.h"
#include "widgets/empty_state.h"
#include "widgets/floating_action_button.h"
#include "widgets/loading_stack.h"
#include "widgets/record_card_delegate.h"
#include "widgets/record_table_model.h"
#include "widgets/snack_bar.h"
#include "widgets/still_shown.h"

namespace {

constexpr int kRuleBadgeSize = 40;
constexpr double kRuleBadgeTint = 0.15;

const QColor kRuleIncomeGreen(0x38, 0x8E, 0x3C);
const QColor kRuleExpenseRed(0xF4, 0x43, 0x36);
const QColor kRuleInactiveGrey(0x9E, 0x9E, 0x9E);

QPixmap ruleBadge(bool income)
{
    const QColor color = income ? kRuleIncomeGreen : kRuleExpenseRed;
    QPixmap pixmap(kRuleBadgeSize, kRuleBadgeSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor tint = color;
    tint.setAlphaF(kRuleBadgeTint);
    painter.setPen(Qt::NoPen);
    painter.setBrush(tint);
    painter.drawEllipse(0, 0, kRuleBadgeSize, kRuleBadgeSize);
    painter.drawPixmap(kRuleBadgeSize / 4, kRuleBadgeSize / 4,
                       MaterialIcons::pixmap(income ? QStringLiteral("arrow_downward")
                                                    : QStringLiteral("arrow_upward"),
                                             color, kRuleBadgeSize / 2));
    return pixmap;
}

}  // namespace

RecurringRulesScreen::RecurringRulesScreen(QList<CashBook> books, QWidget* parent)
    : ShellPage(QStringLiteral("Tekrarlayan İşlemler"), parent),
      m_books(std::move(books)),
      m_incomeBadge(ruleBadge(true)),
      m_expenseBadge(ruleBadge(false))
{
    setObjectName(QStringLiteral("recurringRulesScreen"));
    m_model = new RecordTableModel<RecurringRule>(
        {{QStringLiteral("Açıklama"),
          [](const RecurringRule& rule) { return rule.description; },
          {},
          Qt::AlignLeft | Qt::AlignVCenter,
          [this](const RecurringRule& rule) {
              return QVariant(rule.isIncome ? m_incomeBadge : m_expenseBadge);
          },
          [](const RecurringRule& rule) {
              return rule.active ? QVariant() : QVariant(kRuleInactiveGrey);
          }},
         {QStringLiteral("Ayrıntı"),
          [this](const RecurringRule& rule) { return RecurringRuleList::subtitle(rule, m_books); },
          {},
          Qt::AlignLeft | Qt::AlignVCenter,
          {},
          [](const RecurringRule& rule) {
              return QVariant(!rule.active    ? kRuleInactiveGrey
                              : rule.isIncome ? kRuleIncomeGreen
                                              : kRuleExpenseRed);
          }},
         {QStringLiteral("Tutar"),
          [](const RecurringRule& rule) { return TurkishFormat::formatMoney(rule.amount); },
          {},
          Qt::AlignRight | Qt::AlignVCenter}},
        this);

    m_body = new LoadingStack(this);
    body()->addWidget(m_body, 1);
    auto* first = new QPushButton(MaterialIcons::icon(QStringLiteral("add"), Qt::white, 18),
                                  QStringLiteral("İlk kuralı ekle"));
    first->setObjectName(QStringLiteral("firstRuleButton"));
    first->setProperty("variant", QStringLiteral("filled"));
    connect(first, &QPushButton::clicked, this, [this] { addOrEdit(std::nullopt); });
    m_empty = new EmptyState(
        QStringLiteral("repeat"), QStringLiteral("Henüz tekrarlayan işlem yok"),
        QStringLiteral("Kira, maaş gibi her ay aynı tutarda tekrar eden işlemleri buradan tanımla "
                       "— uygulama her açıldığında vadesi gelen kuralları otomatik olarak Kasa'ya "
                       "işler."),
        first, m_body);
    m_empty->setObjectName(QStringLiteral("rulesEmpty"));
    m_body->addWidget(m_empty);

    // The cards keep clear of the edges and of the floating button under the last one.
    auto* listPage = new QWidget(m_body);
    auto* listColumn = new QVBoxLayout(listPage);
    listColumn->setContentsMargins(16, 4, 16, 80);
    m_list = new QListView(listPage);
    listColumn->addWidget(m_list);
    m_list->setObjectName(QStringLiteral("rulesList"));
    m_list->setModel(m_model);
    m_delegate = new RecordCardDelegate(m_list);
    m_delegate->setShowsMenu(true);
    m_list->setItemDelegate(m_delegate);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setMouseTracking(true);
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_body->addWidget(listPage);
    connect(m_list, &QListView::clicked, this, [this](const QModelIndex& index) {
        if (const RecurringRule* rule = m_model->recordAt(index)) {
            addOrEdit(*rule);
        }
    });
    connect(m_delegate, &RecordCardDelegate::menuClicked, this, &RecurringRulesScreen::openMenu);

    m_fab = new FloatingActionButton(QStringLiteral("add"), QStringLiteral("Yeni Kural"), this);
    m_fab->setObjectName(QStringLiteral("rule-add-fab"));
    connect(m_fab, &QPushButton::clicked, this, [this] { addOrEdit(std::nullopt); });

    // The engine marks a rule when it posts, at any load of the app state.
    connect(&DataChanges::instance(), &DataChanges::changed, this,
            [this](const QStringList& tables) {
                if (!m_loading && tables.contains(QStringLiteral("recurring_rules"))) {
                    load();
                }
            });
    m_body->showLoading();
    refresh();
    QTimer::singleShot(0, this, [this] { load(); });
}

QCoro::Task<> RecurringRulesScreen::load()
{
    const QPointer<QWidget> self(this);
    QList<RecurringRule> rules;
    std::exception_ptr failure;
    try {
        rules = co_await RecurringRuleOperations::rules();
    } catch (...) {
        failure = std::current_exception();
    }
    if (!isStillShown(self)) {
        co_return;
    }
    m_loading = false;
    if (failure) {
        m_error = friendlyError(failure);
    } else {
        m_error.clear();
        m_model->setRows(std::move(rules));
    }
    refresh();
}

void RecurringRulesScreen::refresh()
{
    m_fab->setVisible(!m_loading && m_error.isEmpty());
    placeFab();
    if (m_loading) {
        m_body->showLoading();
        return;
    }
    if (!m_error.isEmpty()) {
        delete m_errorView;
        m_errorView =
            new EmptyState(QStringLiteral("error_outline"), QStringLiteral("Kurallar okunamadı"),
                           m_error, nullptr, m_body);
        m_errorView->setObjectName(QStringLiteral("rulesError"));
        m_body->addWidget(m_errorView);
        m_body->setCurrentWidget(m_errorView);
        return;
    }
    m_body->setCurrentWidget(m_model->rowCount() > 0 ? m_list->parentWidget()
                                                     : static_cast<QWidget*>(m_empty));
}

void RecurringRulesScreen::openMenu(const QModelIndex& index, const QPoint& globalPos)
{
    const RecurringRule* found = m_model->recordAt(index);
    if (!found) {
        return;
    }
    const RecurringRule rule = *found;
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("ruleMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const auto add = [menu](const QString& text, const char* name) {
        QAction* action = menu->addAction(text);
        action->setObjectName(QLatin1String(name));
        return action;
    };
    connect(add(QStringLiteral("Düzenle"), "ruleEditAction"), &QAction::triggered, this,
            [this, rule] { addOrEdit(rule); });
    connect(add(rule.active ? QStringLiteral("Pasif Yap") : QStringLiteral("Aktif Yap"),
                "ruleToggleAction"),
            &QAction::triggered, this, [this, rule] { toggleActive(rule); });
    connect(add(QStringLiteral("Sil"), "ruleDeleteAction"), &QAction::triggered, this,
            [this, rule] { deleteRule(rule); });
    menu->popup(globalPos);
}

QCoro::Task<> RecurringRulesScreen::addOrEdit(std::optional<RecurringRule> rule)
{
    const QPointer<QWidget> self(this);
    // The dialog, a child of this screen, is gone before the write.
    std::optional<RecurringRule> typed;
    {
        RecurringRuleDialog dialog(m_books, rule, this);
        if (dialog.exec() == QDialog::Accepted) {
            typed = dialog.record();
        }
    }
    if (!typed || !isStillShown(self)) {
        co_return;
    }
    if (rule) {
        co_await writeThenLoad(RecurringRuleOperations::edit(*typed));
    } else {
        co_await writeThenLoad([](RecurringRule fresh) -> QCoro::Task<> {
            co_await RecurringRuleOperations::add(std::move(fresh));
        }(*typed));
    }
}

QCoro::Task<> RecurringRulesScreen::toggleActive(RecurringRule rule)
{
    co_await writeThenLoad(RecurringRuleOperations::setActive(rule.id.value_or(0), !rule.active));
}

QCoro::Task<> RecurringRulesScreen::deleteRule(RecurringRule rule)
{
    const QPointer<QWidget> self(this);
    bool yes = false;
    {
        ConfirmDialog dialog(rule.description + QStringLiteral(" silinsin mi?"),
                             QStringLiteral("Bu kural silinecek. Daha önce oluşturulmuş kasa "
                                            "hareketleri etkilenmez."),
                             QStringLiteral("Vazgeç"), QStringLiteral("Sil"), true, this);
        yes = dialog.exec() == QDialog::Accepted;
    }
    if (!yes || !isStillShown(self)) {
        co_return;
    }
    co_await writeThenLoad(RecurringRuleOperations::deleteRule(rule.id.value_or(0)));
}

QCoro::Task<> RecurringRulesScreen::writeThenLoad(QCoro::Task<> write)
{
    const QPointer<QWidget> self(this);
    try {
        co_await std::move(write);
    } catch (...) {
        // Nothing changed: the list stays as it was.
        if (isStillShown(self)) {
            SnackBar::show(this, friendlyError(std::current_exception()));
        }
        co_return;
    }
    if (isStillShown(self)) {
        co_await load();
    }
}

void RecurringRulesScreen::resizeEvent(QResizeEvent* event)
{
    ShellPage::resizeEvent(event);
    placeFab();
}

void RecurringRulesScreen::placeFab()
{
    m_fab->move(width() - m_fab->width() - 24, height() - m_fab->height() - 24);
    m_fab->raise();
}
