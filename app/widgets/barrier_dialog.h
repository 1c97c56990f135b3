#pragma once

#include <QDialog>
#include <QPixmap>

class CutCornerCard;

// A modal card over its window behind a dim barrier (black at 35 %). The dialog covers the
// whole window; a press on the barrier closes it with no answer, like Esc. Subclasses put
// their content into `card()` and say where the card goes. Where translucent windows are not
// composed the barrier draws a picture of the window beneath under the dim, taken again
// whenever that window changes.
class BarrierDialog : public QDialog {
    Q_OBJECT
public:
    explicit BarrierDialog(QWidget* context);

    CutCornerCard* card() const { return m_card; }

    // Opens `dialog` over its window; it deletes itself when closed.
    template <typename Dialog>
    static Dialog* openOwned(Dialog* dialog)
    {
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->QDialog::open();
        return dialog;
    }

protected:
    // Where the card sits in a barrier of `area`.
    virtual QRect cardRect(const QSize& area) const = 0;
    // A bottom sheet's place: at most 720 pixels wide, centred, as high as the card's content
    // needs and at most nine tenths of `area`.
    QRect fittedSheetRect(const QSize& area) const;

    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CutCornerCard* m_card;
    bool m_translucent;
    QPixmap m_behind;
    bool m_behindStale = true;
};
