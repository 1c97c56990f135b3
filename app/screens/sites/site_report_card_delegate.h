#pragma once

#include <QStyledItemDelegate>

#include <functional>

class SiteReport;
class SiteReportThumbnails;

// One site report as a card: the first photo (or the engineer placeholder), the site name
// ("Proje" without one), the day, small chips for the crew, the weather, the photos and the
// position, and the menu mark at the end. A click on the mark and a click elsewhere on the card
// are reported apart, so that opening the menu never opens the report as well.
class SiteReportCardDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int kCardHeight = 92;
    static constexpr int kGap = 8;
    static constexpr int kThumbnail = 56;
    using ReportAt = std::function<const SiteReport*(const QModelIndex&)>;

    SiteReportCardDelegate(ReportAt reportAt, SiteReportThumbnails* thumbnails,
                           QObject* parent = nullptr);

    // The card's text lines as drawn: the title and the day.
    static QString titleOf(const SiteReport& report);
    static QString dayOf(const SiteReport& report);
    // The chips' texts in their order.
    static QStringList chipsOf(const SiteReport& report);
    // The menu mark of a card drawn in `itemRect`.
    static QRect menuRect(const QRect& itemRect);

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

signals:
    void menuClicked(const QModelIndex& index, const QPoint& globalPos);
    void cardClicked(const QModelIndex& index);

private:
    ReportAt m_reportAt;
    SiteReportThumbnails* m_thumbnails;
};
