/*
 * Shows where the user is as two labels with a chevron between them, and keeps a page's path on
 * the page itself. setPathOf() writes group and label as dynamic properties of a widget and
 * pathOf() reads them back, so pages need no common base class for it. Neither touches the strip:
 * its texts change only through setPath().
 */
#include "screens/shell/breadcrumb.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

#include "theme/app_theme.h"
#include "widgets/edge_layout.h"
#include "widgets/edged_ground.h"
#include "widgets/hint_label.h"

namespace {

// Written by setPathOf() and read by pathOf(); both must use the same names, since an unknown
// property reads as an invalid QVariant.
const char* const kGroupProperty = "breadcrumbGroup";
const char* const kLabelProperty = "breadcrumbLabel";

}  // namespace

Breadcrumb::Breadcrumb(QWidget* parent)
    : QWidget(parent), m_group(new QLabel(this)), m_label(new QLabel(this))
{
    setObjectName(QStringLiteral("breadcrumb"));
    setFixedHeight(kHeight);
    const AppThemeData& theme = AppTheme::current();
    const QColor muted = theme.scheme.onSurfaceVariant;
    m_group->setObjectName(QStringLiteral("breadcrumbGroup"));
    m_group->setFont(theme.font(13));
    m_group->setStyleSheet(QStringLiteral("color: %1;").arg(muted.name()));
    m_label->setObjectName(QStringLiteral("breadcrumbLabel"));
    m_label->setFont(theme.font(13, 700));
    QLabel* chevron = iconOnlyLabel(QStringLiteral("chevron_right"), muted, 16, this);
    // The bottom pixel is left to the line drawn in paintEvent().
    auto* row = paddedRow(this, {20, 0, 20, 1}, 6);
    row->addWidget(m_group);
    row->addWidget(chevron);
    row->addWidget(m_label);
    row->addStretch();
}

void Breadcrumb::setPath(const QString& groupTitle, const QString& label)
{
    m_group->setText(groupTitle);
    m_label->setText(label);
}

QString Breadcrumb::groupTitle() const
{
    return m_group->text();
}

QString Breadcrumb::label() const
{
    return m_label->text();
}

void Breadcrumb::setPathOf(QWidget* page, const QString& groupTitle, const QString& label)
{
    page->setProperty(kGroupProperty, groupTitle);
    page->setProperty(kLabelProperty, label);
}

std::optional<Breadcrumb::Path> Breadcrumb::pathOf(const QWidget* page)
{
    const QVariant label = page ? page->property(kLabelProperty) : QVariant();
    // The label alone decides: a null page or one without the property has no path, while an empty
    // group still makes one.
    if (!label.isValid()) {
        return std::nullopt;
    }
    return Path{page->property(kGroupProperty).toString(), label.toString()};
}

void Breadcrumb::paintEvent(QPaintEvent*)
{
    const ColorScheme& scheme = AppTheme::current().scheme;
    QPainter painter(this);
    paintEdgedGround(painter, rect(), scheme.surface, Qt::BottomEdge, scheme.outlineVariant);
}
