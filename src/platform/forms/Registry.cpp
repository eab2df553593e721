#include "platform/forms/Registry.h"

#include "platform/forms/DBGrid.h"
#include "platform/forms/DataControl.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>

#include <algorithm>
#include <map>
#include <stdexcept>
#include <vector>

namespace forms {

namespace {

// Qt reports a window's activation also when a message box or file dialog over it closes and when the
// user comes back from another application; the program's windows expect Activate only when the user
// moves to them from another of its windows. So the registry remembers the window activated last and
// ignores activations of that same window; dialogs that are not forms do not count.
class ActivationFilter : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

struct State {
    std::map<QString, FormFactory> factories;
    std::vector<QPointer<Form>> loaded; // in the order they were loaded
    // Unloaded, their deletion posted: a window unloaded inside a modal loop is deleted only when an outer
    // event loop runs again, which never happens after the last one has ended.
    std::vector<QPointer<Form>> unloaded;
    std::vector<QPointer<Form>> recent; // most recently activated first
    QPointer<Form> active;
    // The window the program itself just activated: the window system's activations of other windows
    // that arrive before that one's are left over from before, until the user touches a key or the mouse.
    QPointer<Form> expected;
    std::vector<Form*> unloading;
    ActivationFilter* filter = nullptr;
};

State& TheState() {
    static State s;
    return s;
}

void prune(std::vector<QPointer<Form>>& list, const Form* gone = nullptr) {
    list.erase(std::remove_if(list.begin(), list.end(),
                              [gone](const QPointer<Form>& f) { return f.isNull() || f.data() == gone; }),
               list.end());
}

bool Loaded(const Form* form) {
    const auto& l = TheState().loaded;
    return std::any_of(l.begin(), l.end(), [form](const QPointer<Form>& f) { return f.data() == form; });
}

void InstallFilter() {
    State& s = TheState();
    if (!s.filter && qApp) {
        s.filter = new ActivationFilter;
        s.filter->setParent(qApp);
        qApp->installEventFilter(s.filter);
    }
}

bool ActivationFilter::eventFilter(QObject* watched, QEvent* event) {
    State& s = TheState();
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::KeyPress:
        s.expected = nullptr;
        return false;
    case QEvent::WindowActivate:
        break;
    default:
        return false;
    }
    auto* form = qobject_cast<Form*>(watched);
    if (!form || !form->isWindow() || !Loaded(form) || QApplication::activeWindow() != form) return false;
    if (s.expected) {
        if (s.expected != form) return false;
        s.expected = nullptr;
    }
    if (Registry::BecomeActive(*form)) {
        // Not from inside the window system's activation: Activate may open dialogs of its own.
        QPointer<Form> target(form);
        QMetaObject::invokeMethod(
            form,
            [target] {
                if (target && Loaded(target)) target->Activate();
            },
            Qt::QueuedConnection);
    }
    return false;
}

// An unloaded window is destroyed later (it may be unloading itself from one of its handlers), but the
// files its record sets hold must be free at once: the database is closed, renamed or compacted next.
void releaseData(Form& form) {
    for (DBGrid* grid : form.findChildren<DBGrid*>())
        grid->Release();
    for (DataControl* data : form.findChildren<DataControl*>())
        data->Release();
}

} // namespace

void RegisterForm(const QString& name, FormFactory factory) {
    InstallFilter();
    TheState().factories[name] = std::move(factory);
}

Form* FindForm(const QString& name) {
    for (const QPointer<Form>& f : TheState().loaded)
        if (f && f->Name() == name) return f;
    return nullptr;
}

bool IsLoaded(const QString& name) {
    return FindForm(name) != nullptr;
}

Form& GetForm(const QString& name) {
    if (Form* f = FindForm(name)) return *f;
    State& s = TheState();
    const auto factory = s.factories.find(name);
    if (factory == s.factories.end()) throw std::logic_error("janela não registrada: " + name.toStdString());
    InstallFilter();
    Form* form = factory->second();
    Registry::Name(*form, name);
    // Loaded before its Load runs, as the handler may address its own window by name.
    s.loaded.push_back(form);
    try {
        form->Load();
    } catch (...) {
        prune(s.loaded, form);
        delete form;
        throw;
    }
    return *form;
}

QStringList LoadedForms() {
    QStringList names;
    for (const QPointer<Form>& f : TheState().loaded)
        if (f) names << f->Name();
    return names;
}

bool UnloadForm(const QString& name) {
    Form* form = FindForm(name);
    return form ? UnloadForm(*form) : true;
}

bool UnloadForm(Form& form) {
    State& s = TheState();
    if (!Loaded(&form)) return true;
    // An Unload handler that unloads its own window again is already on its way out.
    if (std::find(s.unloading.begin(), s.unloading.end(), &form) != s.unloading.end()) return true;
    s.unloading.push_back(&form);
    struct Done {
        Form* form;
        ~Done() {
            auto& u = TheState().unloading;
            u.erase(std::remove(u.begin(), u.end(), form), u.end());
        }
    } done{&form};
    bool cancel = false;
    form.QueryUnload(cancel);
    if (!cancel) form.Unload(cancel);
    if (cancel) return false;
    prune(s.loaded, &form);
    form.hide();
    releaseData(form);
    prune(s.recent, &form);
    prune(s.unloaded);
    s.unloaded.push_back(&form);
    form.deleteLater();
    return true;
}

void DestroyAllForms() {
    State& s = TheState();
    std::vector<QPointer<Form>> all = s.loaded;
    all.insert(all.end(), s.unloaded.begin(), s.unloaded.end());
    s.loaded.clear();
    s.unloaded.clear();
    for (const QPointer<Form>& f : all)
        delete f.data();
    s.recent.clear();
    s.active = nullptr;
}

bool Registry::BecomeActive(Form& form) {
    State& s = TheState();
    const bool due = form.activatePending_ || s.active != &form;
    form.activatePending_ = false;
    s.active = &form;
    prune(s.recent, &form);
    s.recent.insert(s.recent.begin(), QPointer<Form>(&form));
    return due;
}

void Registry::Name(Form& form, const QString& name) {
    form.name_ = name;
    form.setObjectName(name);
}

void Registry::ActivateNow(Form& form) {
    TheState().expected = &form;
    if (BecomeActive(form)) form.Activate();
}

bool Registry::IsActive(const Form& form) {
    return TheState().active == &form;
}

void Registry::Hidden(Form& form) {
    State& s = TheState();
    if (s.expected == &form) s.expected = nullptr;
    if (s.active != &form) return;
    // The window system hands the activation to another window of the program; so do we, at once, so
    // that the window the user returns to runs its Activate (the main window refreshes its tab).
    s.active = nullptr;
    for (const QPointer<Form>& f : s.recent) {
        if (f && f != &form && f->isVisible() && Loaded(f)) {
            Form* next = f;
            next->raise();
            next->activateWindow();
            ActivateNow(*next);
            return;
        }
    }
}

bool Registry::CloseRequested(Form& form) {
    return UnloadForm(form);
}

void Registry::Destroyed(Form& form) {
    State& s = TheState();
    prune(s.loaded, &form);
    prune(s.recent, &form);
}

} // namespace forms
