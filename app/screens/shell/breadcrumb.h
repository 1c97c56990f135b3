#pragma once

#include <QWidget>

#include <optional>
#include <utility>

class QLabel;

// The 40-pixel strip over the wide layout's content: the group, a chevron and the label of
// the destination shown.
class Breadcrumb : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 40;
    // A group title and a label.
    using Path = std::pair<QString, QString>;

    explicit Breadcrumb(QWidget* parent = nullptr);

    void setPath(const QString& groupTitle, const QString& label);
    QString groupTitle() const;
    QString label() const;

    // A page that is a place of its own (a destination, also one opened from another page, and
    // the search) carries its path, so that the strip can follow it; a detail page has none.
    static void setPathOf(QWidget* page, const QString& groupTitle, const QString& label);
    static std::optional<Path> pathOf(const QWidget* page);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* m_group;
    QLabel* m_label;
};
