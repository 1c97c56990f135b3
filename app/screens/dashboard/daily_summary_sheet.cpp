/*
 * Builds today's summary text in the background and offers it for copying or sharing. The sheet is
 * a stack of three pages: a spinner, the finished text with its buttons, and an error with a
 * retry. The constructor starts build(), a coroutine that ends on the text page or the error page
 * and then lets the sheet fit its new content. m_text holds the plain text that copy() and share()
 * hand on, while the text view shows an HTML rendering of it.
 */
#include "screens/dashboard/daily_summary_sheet.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTextEdit>

#include <algorithm>

#include "providers/app_state.h"
#include "providers/daily_summary_service.h"
#include "screens/dashboard/dashboard_card.h"
#include "services/file_share_service.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "utils/friendly_error.h"
#include "widgets/edge_layout.h"
#include "widgets/hint_label.h"
#include "widgets/snack_bar.h"
#include "widgets/variant_button.h"

const QString DailySummarySheet::kCopiedMessage =
    QStringLiteral("Panoya kopyalandı — WhatsApp'a yapıştırabilirsin");

DailySummarySheet::DailySummarySheet(AppState& state, QWidget* context)
    : DashboardSheet(context), m_state(state)
{
    setObjectName(QStringLiteral("dailySummarySheet"));
    const AppThemeData& theme = AppTheme::current();

    // The order of adding matters: build() and the retry button reach the spinner as page 0 and
    // the text as page 1 by index.
    m_pages = new QStackedWidget(this);
    m_pages->addWidget(
        DashboardCard::spinnerStrip(m_pages, QStringLiteral("summaryLoading"), kLoadingHeight, 36));

    auto* done = new QWidget(m_pages);
    auto* doneColumn = edgeColumn(done, 12);
    auto* title = namedLabel(QStringLiteral("summaryTitle"), theme.titleLarge(), done,
                             QStringLiteral("Bugünün Özeti"));
    doneColumn->addWidget(title);
    m_textView = new QTextEdit(done);
    m_textView->setObjectName(QStringLiteral("summaryText"));
    m_textView->setReadOnly(true);
    // Set after setReadOnly, which replaces the interaction flags itself; the other way round,
    // selecting by keyboard would be lost.
    m_textView->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_textView->setMaximumHeight(kTextMaxHeight);
    m_textView->setFont(DashboardCard::sized(m_textView->font(), 13));
    m_textView->setStyleSheet(
        QStringLiteral("QTextEdit { background: #F5F5F5; border: 1px solid "
                       "#BDBDBD; border-radius: 10px; padding: 8px; }"));
    doneColumn->addWidget(m_textView);
    auto* buttons = new QHBoxLayout;
    auto* copyButton =
        namedButton(QStringLiteral("summaryCopyButton"), done, QStringLiteral("Kopyala"),
                    MaterialIcons::icon(QStringLiteral("content_copy"), theme.scheme.primary, 20));
    auto* shareButton =
        namedButton(QStringLiteral("summaryShareButton"), done, QStringLiteral("Paylaş"),
                    MaterialIcons::icon(QStringLiteral("share"), theme.scheme.onPrimary, 20));
    shareButton->setDefault(true);
    shareButton->setStyleSheet(
        QStringLiteral(
            "QPushButton { background: %1; color: %2; border: none; border-radius: 10px; "
            "padding: 8px; }")
            .arg(theme.scheme.primary.name(), theme.scheme.onPrimary.name()));
    buttons->addWidget(copyButton, 1);
    buttons->addWidget(shareButton, 1);
    doneColumn->addLayout(buttons);
    connect(copyButton, &QPushButton::clicked, this, &DailySummarySheet::copy);
    connect(shareButton, &QPushButton::clicked, this, &DailySummarySheet::share);
    m_pages->addWidget(done);

    // The reason, and "Tekrar Dene" to build the summary again without closing the sheet.
    m_errorPage = new QWidget(m_pages);
    auto* errorColumn = edgeColumn(m_errorPage, 8);
    m_error = centredLabel(QString(), QStringLiteral("summaryError"), m_errorPage);
    m_error->setWordWrap(true);
    m_error->setMinimumHeight(kLoadingHeight);
    errorColumn->addWidget(m_error);
    auto* retry = namedButton(QStringLiteral("summaryErrorRetry"), m_errorPage,
                              QStringLiteral("Tekrar Dene"));
    connect(retry, &QPushButton::clicked, this, [this] {
        // Back to the state the sheet opened in, so isLoading() is true again and the spinner page
        // has its height before the new run begins.
        m_loading = true;
        m_pages->setCurrentIndex(0);
        fitContent();
        build();
    });
    errorColumn->addWidget(retry, 0, Qt::AlignHCenter);
    m_pages->addWidget(m_errorPage);
    column()->addWidget(m_pages);

    // The coroutine runs at once up to its first suspension, so the pages and labels it fills must
    // all exist by now.
    build();
}

DailySummarySheet* DailySummarySheet::showOver(QWidget* context, AppState& state)
{
    return openOwned(new DailySummarySheet(state, context));
}

QCoro::Task<> DailySummarySheet::build()
{
    // The sheet may be closed and deleted while the summary is being built. After the await, no
    // member may be touched before this pointer has been checked, on the failure path as well.
    QPointer<DailySummarySheet> self(this);
    AppState& state = m_state;
    try {
        // Kept in a local until the check below; assigning the awaited text straight to m_text
        // would write into a deleted sheet.
        QString text = co_await DailySummaryService::build(state);
        if (!self) {
            co_return;
        }
        m_text = std::move(text);
        m_textView->setHtml(
            QStringLiteral("<div style=\"line-height: 140%;\">") +
            m_text.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>")) +
            QStringLiteral("</div>"));
        // As high as the lines need, up to the cap; the rest scrolls.
        const int lines = int(m_text.count(QLatin1Char('\n'))) + 1;
        // The factor 1.4 matches the 140% line height of the HTML. With a line spacing of 16, 5
        // lines want 112 + 28 = 140 pixels, while 20 lines want 476 and are held at 320.
        const int wanted = int(lines * m_textView->fontMetrics().lineSpacing() * 1.4) + 28;
        m_textView->setFixedHeight(std::min(wanted, kTextMaxHeight));
        m_pages->setCurrentIndex(1);
    } catch (const std::exception& error) {
        if (!self) {
            co_return;
        }
        m_error->setText(friendlyError(error));
        m_pages->setCurrentWidget(m_errorPage);
    }
    // Both outcomes come through here, so a failed build ends the loading state too.
    m_loading = false;
    // The sheet takes the height its new content needs.
    fitContent();
}

void DailySummarySheet::copy()
{
    // The buttons stand on the text page, which is shown only after m_text has been filled.
    QGuiApplication::clipboard()->setText(m_text);
    SnackBar::show(this, kCopiedMessage);
}

void DailySummarySheet::share()
{
    try {
        FileShareService::shareText(m_text);
    } catch (const std::exception& error) {
        // A failed share leaves the sheet open with its text, so the user can still copy it or try
        // again.
        SnackBar::show(this, friendlyError(error));
    }
}
