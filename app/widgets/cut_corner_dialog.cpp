/*
 * Gives a dialog its cut-corner shape, or leaves it to the window system's frame, as m_frame says.
 * The constructor settles the frame and whether the window became translucent; resizeEvent()
 * relies on that to decide if the window needs a mask, and paintEvent() draws the shape itself.
 * The two button helpers append a row to the caller's column and remember it as the answer row,
 * the latest one replacing an earlier one.
 */
#include "widgets/cut_corner_dialog.h"

#include <QBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QRegion>

#include "theme/app_theme.h"
#include "widgets/window_composition.h"

CutCornerDialog::CutCornerDialog(QWidget* parent, Frame frame) : QDialog(parent), m_frame(frame)
{
    // A framed dialog keeps its window flags and margins, and m_translucent stays false; the two
    // event handlers test m_frame as well for that reason.
    if (m_frame == Frame::window) {
        return;
    }
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    m_translucent = WindowComposition::makeTranslucent(this);
    // These margins add to those of the dialog's own layout: a layout with 20 on the left starts
    // its content at 24 + 20 = 44 pixels.
    setContentsMargins(24, 22, 24, 20);
}

void CutCornerDialog::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    if (m_frame == Frame::cutCorner && !m_translucent) {
        const QPainterPath outline = AppTheme::current().dialogBorder.outerPath(QRectF(rect()));
        // The mask is in the window's own pixels, so each resize needs a new one. A region has
        // whole-pixel edges, hence the cut is not smoothed as the painted outline is.
        setMask(QRegion(outline.toFillPolygon().toPolygon()));
    }
}

void CutCornerDialog::paintEvent(QPaintEvent* event)
{
    if (m_frame == Frame::window) {
        QDialog::paintEvent(event);
        return;
    }
    const AppThemeData& theme = AppTheme::current();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box(rect());
    // The corners outside the outline are left unpainted; translucency or the mask keeps them from
    // showing as part of the dialog.
    painter.fillPath(theme.dialogBorder.outerPath(box), theme.scheme.surfaceContainerHigh);
    // A faint edge keeps the frameless shape apart from a page of the same tone.
    CutCornerBorder(BorderSide{theme.edge, 1.0, BorderSide::Style::Solid}, 20, 16)
        .paint(painter, box);
}

QPushButton* CutCornerDialog::addAnswerRow(QBoxLayout* column, const QString& acceptText,
                                           const char* acceptName)
{
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* cancel = new QPushButton(QStringLiteral("Vazgeç"), this);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(cancel);
    auto* confirm = new QPushButton(acceptText, this);
    confirm->setObjectName(QString::fromLatin1(acceptName));
    confirm->setProperty("variant", QStringLiteral("filled"));
    confirm->setDefault(true);
    connect(confirm, &QPushButton::clicked, this, &QDialog::accept);
    buttons->addWidget(confirm);
    column->addLayout(buttons);
    m_answerRow = buttons;
    return confirm;
}

CutCornerDialog::AnswerButtons CutCornerDialog::addAnswerButtons(
    QBoxLayout* column, const QString& otherText, const char* otherName, const QString& mainText,
    const char* mainName, bool mainDefault)
{
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* other = new QPushButton(otherText, this);
    other->setObjectName(QString::fromLatin1(otherName));
    other->setProperty("variant", QStringLiteral("text"));
    auto* main = new QPushButton(mainText, this);
    main->setObjectName(QString::fromLatin1(mainName));
    main->setProperty("variant", QStringLiteral("filled"));
    // Neither button is connected here, so the subclass has to wire both from the returned pair.
    main->setDefault(mainDefault);
    buttons->addWidget(other);
    buttons->addWidget(main);
    column->addLayout(buttons);
    m_answerRow = buttons;
    return {other, main};
}
