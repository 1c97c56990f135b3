#pragma once

#include <QStackedWidget>

#include <functional>

class BusySpinner;
class QPushButton;

// The body of a page that loads its list: a centred spinner first, then whichever page the
// screen shows (its list or its empty state).
class LoadingStack : public QStackedWidget {
    Q_OBJECT
public:
    explicit LoadingStack(QWidget* parent = nullptr);

    void showLoading() { setCurrentWidget(m_loading); }
    // The loading page's spinner, for a page that names it.
    BusySpinner* spinner() const { return m_spinner; }

    // A failed load: the title ("Erişilemedi") and the reason, named `objectName`, take the
    // page's place until clearFailure(); a later failure replaces the earlier one. `action`
    // (optional, taken over) shows under the reason, for a page whose way on went with it.
    void setFailure(const QString& reason, const QString& icon, const QString& objectName,
                    const QString& title = QStringLiteral("Erişilemedi"),
                    QWidget* action = nullptr);
    void clearFailure();
    // A failure page's "Tekrar Dene" (named `objectName`): shows the spinner, then calls `retry`.
    QPushButton* retryButton(const QString& objectName, std::function<void()> retry);
    // Shows setFailure() with the "error_outline" icon and `title` over `reason`, and under it
    // the page's "Tekrar Dene", named `retryName` (`objectName` + "Retry" when empty), calling
    // `retry`.
    void failWithRetry(const QString& reason, const QString& objectName,
                       std::function<void()> retry,
                       const QString& title = QStringLiteral("Erişilemedi"),
                       const QString& retryName = {});
    bool hasFailed() const { return m_failure != nullptr; }
    // The spinner while loading, else the failure, else `content`.
    void showState(bool loading, QWidget* content);

private:
    QWidget* m_loading;
    BusySpinner* m_spinner;
    QWidget* m_failure = nullptr;
};
