#pragma once

#include <QDialog>
#include <QWidget>

#include <functional>
#include <memory>

#include "support/modal_driver.h"

// Answers the next dialog with `answer`. A write that fails shows the same dialog again, still
// holding what was typed: `read` then looks at that second showing, which is given up.
class ReshownDialog {
public:
    ReshownDialog(std::function<void(QWidget*)> answer, std::function<void(QWidget*)> read)
        : m_first([this, answer = std::move(answer), read = std::move(read)](QWidget* dialog) {
              m_again = std::make_unique<ModalDriver>([this, read](QWidget* second) {
                  read(second);
                  m_reshown = true;
                  static_cast<QDialog*>(second)->reject();
              });
              answer(dialog);
          })
    {}

    // Whether the dialog showed again and was read.
    bool reshown() const { return m_reshown; }

private:
    std::unique_ptr<ModalDriver> m_again;
    bool m_reshown = false;
    // Last: it answers only from the event loop, once the members above exist.
    ModalDriver m_first;
};
