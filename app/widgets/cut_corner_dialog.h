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
    explicit CutCornerDialog(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // "Vazgeç" and a filled default button under the dialog's fields, ending it with reject()
    // and accept() (a subclass's own accept() checks its fields first). Returns that button.
    QPushButton* addAnswerRow(QBoxLayout* column, const QString& acceptText,
                              const char* acceptName);

private:
    bool m_translucent;
};
