#include "screens/projects/proje_sablon_kalemleri_screen.h"

#include <QFrame>
#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

#include "modules/business_type.h"
#include "screens/projects/proje_sablon_dialogs.h"
#include "screens/projects/project_page_parts.h"
#include "screens/projects/project_rows_view.h"
#include "theme/app_theme.h"
#include "utils/friendly_error.h"
#include "utils/money.h"
#include "utils/turkish_format.h"
#include "widgets/loading_stack.h"
#include "widgets/page_title_bar.h"
#include "widgets/snack_bar.h"
#include "widgets/still_shown.h"

namespace {

using namespace ProjectPageParts;

// "12,5": the tr_TR decimal form, at most three decimals, none when whole.
QString sablonQuantity(double quantity)
{
    return QLocale(QLocale::Turkish, QLocale::Turkey)
        .toString(std::round(quantity * 1000) / 1000, 'f', QLocale::FloatingPointShortest);
}

QString lineSubtitle(double quantity, const QString& unit, double price)
{
    return sablonQuantity(quantity) + QLatin1Char(' ') + unit + QStringLiteral(" × ") +
           TurkishFormat::formatMoney(price);
}

}  // namespace

ProjeSablonKalemleriScreen::ProjeSablonKalemleriScreen(ProjeSablonu sablon, QWidget* parent)
    : QWidget(parent), m_sablon(std::move(sablon))
{
    setObjectName(QStringLiteral("projeSablonKalemleriScreen"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new PageTitleBar(m_sablon.ad, this));
    m_body = new LoadingStack(this);
    m_scroll = new QScrollArea(m_body);
    m_scroll->setObjectName(QStringLiteral("sablonKalemleriScroll"));
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_body->addWidget(m_scroll);
    layout->addWidget(m_body, 1);
    m_body->showLoading();
    QTimer::singleShot(0, this, [this] { load(); });
}

QCoro::Task<> ProjeSablonKalemleriScreen::load()
{
    const QPointer<QWidget> self(this);
    // Only the first read shows the spinner; later ones keep the lines until the new ones come.
    if (!m_shown) {
        m_body->showLoading();
    }
    ProjeSablonOperations::Kalemler read;
    try {
        read = co_await ProjeSablonOperations::kalemler(m_sablon.id.value_or(0));
    } catch (...) {
        if (isStillShown(self)) {
            m_loading = false;
            if (m_shown) {
                SnackBar::show(this, friendlyError(std::current_exception()));
            } else {
                m_body->setFailure(friendlyError(std::current_exception()),
                                   QStringLiteral("error_outline"),
                                   QStringLiteral("sablonKalemleriError"));
            }
        }
        co_return;
    }
    if (!self) {
        co_return;
    }
    m_kalemler = std::move(read);
    m_loading = false;
    m_shown = true;
    m_body->clearFailure();
    rebuild();
}

void ProjeSablonKalemleriScreen::rebuild()
{
    const auto& scheme = AppTheme::current().scheme;
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("sablonKalemleriPage"));
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(16, 8, 16, 24);
    column->setSpacing(8);
    column->addWidget(text(BusinessTypes::label(m_sablon.businessType), "sablonSectorLabel", page,
                           scheme.onSurfaceVariant, false, 12));

    const QList<ProjeSablonKalemi> lines = m_kalemler.malzemeler;
    if (lines.isEmpty()) {
        column->addWidget(text(QStringLiteral("Henüz malzeme eklenmedi."), "noSablonKalem", page,
                               scheme.onSurfaceVariant));
    } else {
        QList<ProjectRowsModel::Row> rows;
        qint64 total = 0;
        for (const ProjeSablonKalemi& line : lines) {
            const qint64 value = Money::lineKurus(line.miktar, line.birimMaliyet);
            total = Money::add(total, value);
            rows.append(
                {QStringLiteral("inventory_2"),
                 QColor::fromRgba(0xFF6D4C41),
                 line.description,
                 lineSubtitle(line.miktar, line.unit, line.birimMaliyet),
                 TurkishFormat::formatKurus(value),
                 {{QStringLiteral("edit"), QStringLiteral("edit"), QStringLiteral("Düzenle")},
                  {QStringLiteral("delete"), QStringLiteral("delete"), QStringLiteral("Sil")}}});
        }
        auto* view = new ProjectRowsView(QStringLiteral("sablonKalemRows"), page);
        view->setRows(std::move(rows));
        connect(view, &ProjectRowsView::actionTriggered, this,
                [this, lines](int row, const QString& action) {
                    if (row < 0 || row >= lines.size()) {
                        return;
                    }
                    if (action == QStringLiteral("edit")) {
                        showKalemDialog(lines.at(row));
                    } else if (action == QStringLiteral("delete")) {
                        deleteKalem(lines.at(row).id.value_or(0));
                    }
                });
        column->addWidget(view);
        column->addWidget(divider(page));
        column->addLayout(labelledValue(
            QStringLiteral("Toplam Malzeme Maliyeti"),
            text(TurkishFormat::formatKurus(total), "sablonMalzemeToplam", page, {}, true), page));
    }
    auto* addKalem = textButton(QStringLiteral("add"), QStringLiteral("Malzeme Ekle"),
                                "addSablonKalemButton", page);
    connect(addKalem, &QPushButton::clicked, this, [this] { showKalemDialog(std::nullopt); });
    column->addWidget(addKalem, 0, Qt::AlignLeft);

    column->addWidget(divider(page));
    column->addWidget(
        heading(QStringLiteral("Poz Listesi (Sözleşme Kalemleri)"), "sablonPozHeading", page));
    QLabel* note = text(QStringLiteral("Müşteriyle yapılan sözleşmedeki iş kalemleri — şablon "
                                       "uygulanınca projenin Poz Listesi'ne kopyalanır."),
                        "sablonPozNote", page, scheme.onSurfaceVariant, false, 12);
    note->setWordWrap(true);
    column->addWidget(note);

    const QList<ProjeSablonPozKalemi> pozlar = m_kalemler.pozlar;
    if (pozlar.isEmpty()) {
        column->addWidget(text(QStringLiteral("Henüz poz kalemi eklenmedi."), "noSablonPoz", page,
                               scheme.onSurfaceVariant));
    } else {
        QList<ProjectRowsModel::Row> rows;
        qint64 total = 0;
        for (const ProjeSablonPozKalemi& line : pozlar) {
            const qint64 value = Money::lineKurus(line.contractQuantity, line.unitPrice);
            total = Money::add(total, value);
            const QString kod = line.kod.trimmed();
            rows.append(
                {QStringLiteral("checklist"),
                 scheme.primary,
                 kod.isEmpty() ? line.description
                               : kod + QStringLiteral("  ·  ") + line.description,
                 lineSubtitle(line.contractQuantity, line.unit, line.unitPrice),
                 TurkishFormat::formatKurus(value),
                 {{QStringLiteral("edit"), QStringLiteral("edit"), QStringLiteral("Düzenle")},
                  {QStringLiteral("delete"), QStringLiteral("delete"), QStringLiteral("Sil")}}});
        }
        auto* view = new ProjectRowsView(QStringLiteral("sablonPozRows"), page);
        view->setRows(std::move(rows));
        connect(view, &ProjectRowsView::actionTriggered, this,
                [this, pozlar](int row, const QString& action) {
                    if (row < 0 || row >= pozlar.size()) {
                        return;
                    }
                    if (action == QStringLiteral("edit")) {
                        showPozKalemiDialog(pozlar.at(row));
                    } else if (action == QStringLiteral("delete")) {
                        deletePozKalemi(pozlar.at(row).id.value_or(0));
                    }
                });
        column->addWidget(view);
        column->addWidget(divider(page));
        column->addLayout(labelledValue(
            QStringLiteral("Sözleşme Toplamı"),
            text(TurkishFormat::formatKurus(total), "sablonSozlesmeToplam", page, {}, true), page));
    }
    auto* addPoz = textButton(QStringLiteral("add"), QStringLiteral("Poz Kalemi Ekle"),
                              "addSablonPozButton", page);
    connect(addPoz, &QPushButton::clicked, this, [this] { showPozKalemiDialog(std::nullopt); });
    column->addWidget(addPoz, 0, Qt::AlignLeft);
    column->addStretch();

    // Later: a button of the old page may still be delivering the click that redraws it.
    if (QWidget* old = m_scroll->takeWidget()) {
        old->deleteLater();
    }
    m_scroll->setWidget(page);
    m_body->setCurrentWidget(m_scroll);
}

QCoro::Task<> ProjeSablonKalemleriScreen::showKalemDialog(std::optional<ProjeSablonKalemi> existing)
{
    const QPointer<QWidget> self(this);
    ProjeSablonKalemi line;
    {
        SablonKalemiDialog dialog(existing, m_kalemler.stokMalzemeleri.values(), this);
        if (dialog.exec() != QDialog::Accepted || !isStillShown(self)) {
            co_return;
        }
        line = dialog.record();
    }
    line.sablonId = m_sablon.id.value_or(0);
    try {
        co_await ProjeSablonOperations::saveKalem(line);
    } catch (...) {
        if (isStillShown(self)) {
            SnackBar::show(this, friendlyError(std::current_exception()));
        }
        co_return;
    }
    if (isStillShown(self)) {
        load();
    }
}

QCoro::Task<> ProjeSablonKalemleriScreen::showPozKalemiDialog(
    std::optional<ProjeSablonPozKalemi> existing)
{
    const QPointer<QWidget> self(this);
    ProjeSablonPozKalemi line;
    {
        SablonPozKalemiDialog dialog(existing, this);
        if (dialog.exec() != QDialog::Accepted || !isStillShown(self)) {
            co_return;
        }
        line = dialog.record();
    }
    line.sablonId = m_sablon.id.value_or(0);
    if (!existing) {
        line.sira = m_kalemler.pozlar.size();
    }
    try {
        co_await ProjeSablonOperations::savePozKalemi(line);
    } catch (...) {
        if (isStillShown(self)) {
            SnackBar::show(this, friendlyError(std::current_exception()));
        }
        co_return;
    }
    if (isStillShown(self)) {
        load();
    }
}

QCoro::Task<> ProjeSablonKalemleriScreen::deleteKalem(qint64 id)
{
    const QPointer<QWidget> self(this);
    try {
        co_await ProjeSablonOperations::deleteKalem(id);
    } catch (...) {
        if (isStillShown(self)) {
            SnackBar::show(this, friendlyError(std::current_exception()));
        }
        co_return;
    }
    if (isStillShown(self)) {
        load();
    }
}

QCoro::Task<> ProjeSablonKalemleriScreen::deletePozKalemi(qint64 id)
{
    const QPointer<QWidget> self(this);
    try {
        co_await ProjeSablonOperations::deletePozKalemi(id);
    } catch (...) {
        if (isStillShown(self)) {
            SnackBar::show(this, friendlyError(std::current_exception()));
        }
        co_return;
    }
    if (isStillShown(self)) {
        load();
    }
}
