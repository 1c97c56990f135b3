#pragma once

#include <QDialog>

// A dialog in the theme's shape: the cut-corner outline (radius 20, cut 16) without a frame
// of the window system. Esc closes it with no answer. Where translucent windows are not
// composed the window itself is cut to the outline.
class QBoxLayout;

class QPushButton;

class CutCornerDialog : public QDialog {
    Q_OBJECT
public:
    // The cut-corner outline, or the window system's frame over the style's own ground (the
    // cash books' dialogs).
    enum class Frame { cutCorner, window };

    explicit CutCornerDialog(QWidget* parent = nullptr, Frame frame = Frame::cutCorner);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // "Vazgeç" and a filled default button under the dialog's fields, ending it with reject()
    // and accept() (a subclass's own accept() checks its fields first). Returns that button.
    QPushButton* addAnswerRow(QBoxLayout* column, const QString& acceptText,
                              const char* acceptName);
    // A text button and a filled one, the default unless `mainDefault` is false, at the right
    // end of a row under the dialog's fields; the dialog connects them itself.
    struct AnswerButtons {
        QPushButton* other;
        QPushButton* main;
    };
    AnswerButtons addAnswerButtons(QBoxLayout* column, const QString& otherText,
                                   const char* otherName, const QString& mainText,
                                   const char* mainName, bool mainDefault = true);
    // The row of answers added last (a layout, or a widget such as a button box), if any.
    QObject* answerRow() const { return m_answerRow; }
    void setAnswerRow(QObject* row) { m_answerRow = row; }

private:
    Frame m_frame;
    bool m_translucent = false;
    QObject* m_answerRow = nullptr;
};
