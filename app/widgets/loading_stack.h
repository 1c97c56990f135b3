#pragma once

#include <QStackedWidget>

// The body of a page that loads its list: a centred spinner first, then whichever page the
// screen shows (its list or its empty state).
class LoadingStack : public QStackedWidget {
    Q_OBJECT
public:
    explicit LoadingStack(QWidget* parent = nullptr);

    void showLoading() { setCurrentWidget(m_loading); }

private:
    QWidget* m_loading;
};
