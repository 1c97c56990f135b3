/*
 * Closes a sheet on a press outside it and ties it to the window of its parent, through event
 * filters on the sheet, that window and the application. The sheet's Show event attaches the
 * filters on the window and the application, and its Hide event takes the application filter off
 * again. The outside press and the window's close or hide both end in QDialog::reject(), the same
 * way out as the close button.
 */
#include "widgets/sheet_exits.h"

#include <QApplication>
#include <QBoxLayout>
#include <QDialog>
#include <QEvent>
#include <QTimer>
#include <QToolButton>

#include "theme/app_theme.h"
#include "theme/material_icons.h"

SheetExits::SheetExits(QDialog* sheet) : QObject(sheet), m_sheet(sheet)
{
    sheet->installEventFilter(this);
}

QToolButton* SheetExits::addTo(QDialog* sheet, QBoxLayout* row)
{
    QToolButton* close = closeButton(sheet);
    row->addWidget(close, 0, Qt::AlignRight | Qt::AlignTop);
    return close;
}

QToolButton* SheetExits::closeButton(QDialog* sheet)
{
    auto* close = new QToolButton(sheet);
    close->setObjectName(QStringLiteral("sheetClose"));
    close->setToolTip(QStringLiteral("Kapat"));
    close->setAccessibleName(QStringLiteral("Kapat"));
    close->setAutoRaise(true);
    close->setIcon(MaterialIcons::icon(QStringLiteral("close"),
                                       AppTheme::current().scheme.onSurfaceVariant, 20));
    connect(close, &QToolButton::clicked, sheet, &QDialog::reject);
    // One watcher per sheet: a second close button for the same dialog finds the first watcher
    // among the direct children and adds no other.
    if (!sheet->findChild<SheetExits*>(QString(), Qt::FindDirectChildrenOnly)) {
        new SheetExits(sheet);
    }
    return close;
}

void SheetExits::show(QDialog* sheet)
{
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    // Not modal: a modal sheet would keep the window from closing.
    sheet->setWindowModality(Qt::NonModal);
    sheet->show();
}

void SheetExits::watchWindow()
{
    // Looked up at each show, not once in the constructor, so a sheet moved to another parent
    // follows its new window.
    QWidget* window = m_sheet->parentWidget() ? m_sheet->parentWidget()->window() : nullptr;
    if (window == m_window) {
        return;
    }
    if (m_window) {
        m_window->removeEventFilter(this);
    }
    m_window = window;
    if (m_window) {
        m_window->installEventFilter(this);
    }
}

void SheetExits::takeKeyboard()
{
    if (!m_sheet->isVisible()) {
        return;
    }
    m_sheet->raise();
    m_sheet->activateWindow();
    // A child that already has the focus keeps it. With no focus widget at all,
    // isAncestorOf(nullptr) is false and the sheet itself takes the focus.
    if (!m_sheet->isAncestorOf(QApplication::focusWidget())) {
        m_sheet->setFocus(Qt::PopupFocusReason);
    }
}

bool SheetExits::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (watched == m_sheet) {
        if (type == QEvent::Show) {
            watchWindow();
            qApp->installEventFilter(this);
            // Once the window system has mapped the sheet.
            QTimer::singleShot(0, this, &SheetExits::takeKeyboard);
        } else if (type == QEvent::Hide) {
            qApp->removeEventFilter(this);
        }
        return false;
    }
    if (watched == m_window && (type == QEvent::Close || type == QEvent::Hide)) {
        // The window goes, or hides in the tray: the sheet goes with it.
        if (m_sheet->isVisible()) {
            m_sheet->reject();
        }
        return false;
    }
    // Qt offers a press to the native window object first, which is no widget, and then to the
    // widget under the pointer; only the second is judged here.
    if (type != QEvent::MouseButtonPress || !m_sheet->isVisible() || !watched->isWidgetType()) {
        return false;
    }
    // A press beside the sheet closes it and does nothing else.
    const QWidget* pressed = static_cast<QWidget*>(watched)->window();
    // Qt::Popup includes the bit of Qt::Window, so a plain `&` would be true for ordinary windows
    // too; all its bits have to match. A press in an open menu or a combo box's list is thus left
    // to that popup.
    if (pressed == m_sheet || m_sheet->isAncestorOf(pressed) ||
        (pressed->windowFlags() & Qt::Popup) == Qt::Popup) {
        return false;
    }
    m_sheet->reject();
    return true;
}
