#pragma once

#include <QStackedWidget>

#include <utility>

// A stack of pages: the top one is shown, pushing covers it, popping removes and deletes it.
class PageStack : public QStackedWidget {
    Q_OBJECT
public:
    explicit PageStack(QWidget* parent = nullptr);

    void push(QWidget* page);
    // Pops the top page; false when only the root page (or none) is left.
    bool pop();
    // Pops the page that holds `widget` when it is the top page.
    bool closePage(QWidget* widget);
    QWidget* top() const;
    int depth() const { return count(); }

    // The nearest stack above `widget`, or null.
    static PageStack* of(QWidget* widget);
    // A page that ends itself: closes it on its nearest stack; false when it is on none, or
    // is not the top page there.
    static bool closeOwn(QWidget* page);
    // Pushes `page` on the stack that holds `from`, or shows it as a window of its own (deleted
    // on close) when there is none.
    static void pushOver(QWidget* from, QWidget* page);
    // Makes a `Page` of `args` and pushes it on the stack that holds `from`; without a stack
    // no page is made and the answer is null.
    template <class Page, class... Args>
    static Page* pushNew(QWidget* from, Args&&... args)
    {
        PageStack* stack = of(from);
        if (!stack) {
            return nullptr;
        }
        auto* page = new Page(std::forward<Args>(args)...);
        stack->push(page);
        return page;
    }

signals:
    void popped();
};
