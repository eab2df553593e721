#pragma once
// A window of the program: one instance per name, created by the registry (Registry.h) on first use,
// with the handlers the program's windows are written against.

#include <QString>
#include <QWidget>

namespace forms {

class Form : public QWidget {
    Q_OBJECT
public:
    explicit Form(QWidget* parent = nullptr);
    ~Form() override;

    // The name it is registered under (case matters).
    const QString& Name() const { return name_; }

    // Runs once, right after the registry created the window, before anyone else touches it.
    virtual void Load() {}
    // Runs when the window becomes active coming from another window of the program, and when it is
    // shown; not when a message box or dialog over it closes, nor on returning from another application.
    virtual void Activate() {}
    // Asked first when the window is to be unloaded; setting cancel keeps it loaded.
    virtual void QueryUnload(bool& /*cancel*/) {}
    // The window's own clean-up; setting cancel also keeps it loaded.
    virtual void Unload(bool& /*cancel*/) {}

    // Shows the window modeless and makes it the active one; its Activate runs before this returns
    // when it comes from another window or was hidden.
    void Show();
    // Shows the window modal and returns when it is hidden or unloaded. The owner stays under it.
    void ShowModal(QWidget* owner = nullptr);

signals:
    void Hidden();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    friend class Registry;
    QString name_;
    bool activatePending_ = false; // shown and not yet activated
};

} // namespace forms
