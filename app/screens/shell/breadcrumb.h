#pragma once

#include <QWidget>

class QLabel;

// The 40-pixel strip over the wide layout's content: the group, a chevron and the label of
// the destination shown.
class Breadcrumb : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 40;

    explicit Breadcrumb(QWidget* parent = nullptr);

    void setPath(const QString& groupTitle, const QString& label);
    QString groupTitle() const;
    QString label() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* m_group;
    QLabel* m_label;
};
