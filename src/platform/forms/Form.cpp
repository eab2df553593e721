/*
 * A top-level window that asks the registry before it closes and reports to it when it is hidden
 * or destroyed. Show makes the window active and lets the registry run Activate; ShowModal runs a
 * local event loop that the Hidden signal ends. activatePending_ is set by a program-made show and
 * cleared on hide.
 */
#include "platform/forms/Form.h"

#include "platform/forms/Registry.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QPointer>
#include <QWindow>

namespace forms {

Form::Form(QWidget* parent) : QWidget(parent, Qt::Window) {}

Form::~Form() {
    // A modal loop waiting on this window must end with it.
    if (isVisible()) emit Hidden();
    Registry::Destroyed(*this);
}

void Form::Show() {
    const bool wasHidden = !isVisible();
    show();
    raise();
    activateWindow();
    // Activation runs when the window was hidden, when a show is still waiting for it, or when the
    // registry does not yet count this window as active.
    if (wasHidden || activatePending_ || !Registry::IsActive(*this)) Registry::ActivateNow(*this);
}

void Form::ShowModal(QWidget* owner) {
    // A window can only become modal while it is hidden.
    if (isVisible()) hide();
    setWindowModality(Qt::ApplicationModal);
    if (owner) {
        // winId creates the native window, so windowHandle is non-null before its transient parent
        // is set.
        winId();
        windowHandle()->setTransientParent(owner->window()->windowHandle());
    }
    // The window may be destroyed while the loop runs, so self is checked before the window is
    // touched again.
    QPointer<Form> self(this);
    QEventLoop loop;
    connect(this, &Form::Hidden, &loop, &QEventLoop::quit);
    Show();
    if (self && isVisible()) loop.exec(QEventLoop::DialogExec);
    if (self && !isVisible()) setWindowModality(Qt::NonModal);
}

void Form::closeEvent(QCloseEvent* event) {
    if (Registry::CloseRequested(*this))
        event->accept();
    else
        event->ignore();
}

void Form::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Only a show made by the program marks activation as pending.
    if (!event->spontaneous()) activatePending_ = true;
}

void Form::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // Spontaneous hides, such as minimizing, neither end a modal loop nor reach the registry.
    if (event->spontaneous()) return;
    activatePending_ = false;
    emit Hidden();
    Registry::Hidden(*this);
}

} // namespace forms
