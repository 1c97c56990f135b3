#pragma once

#include <QWidget>

class QVBoxLayout;

// A page of the shell's destinations: a title bar (with a back arrow when the page stack
// under it can go back) over a body that subclasses fill.
class ShellPage : public QWidget {
    Q_OBJECT
public:
    explicit ShellPage(const QString& title, QWidget* parent = nullptr);

    QString title() const { return m_title; }

protected:
    QVBoxLayout* body() const { return m_body; }
    void showEvent(QShowEvent* event) override;

private:
    QString m_title;
    QWidget* m_back;
    QVBoxLayout* m_body;
};
