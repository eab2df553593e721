#pragma once
// The program's windows by name: created with their Load on first use, listed in the order they were
// loaded, unloaded when they agree. Activation is filtered here (see Form::Activate).

#include "platform/forms/Form.h"

#include <QStringList>

#include <functional>

namespace forms {

// Makes a new window; the registry owns it.
using FormFactory = std::function<Form*()>;

void RegisterForm(const QString& name, FormFactory factory);
template <class T> void RegisterForm(const QString& name) {
    RegisterForm(name, [] { return new T; });
}
// A window class is registered under its own class name, so that it can be reached by type.
template <class T> QString FormName() {
    return QString::fromLatin1(T::staticMetaObject.className());
}
template <class T> void RegisterForm() {
    RegisterForm<T>(FormName<T>());
}

// The loaded window of that name, created and loaded on first use (not shown).
// std::logic_error for a name nobody registered.
Form& GetForm(const QString& name);
template <class T> T& Get(const QString& name) {
    return dynamic_cast<T&>(GetForm(name));
}
template <class T> T& Get() {
    return Get<T>(FormName<T>());
}

// Whether a window of exactly that name is loaded; never creates one.
bool IsLoaded(const QString& name);
// The loaded window or nullptr; never creates one.
Form* FindForm(const QString& name);
template <class T> T* Find() {
    return dynamic_cast<T*>(FindForm(FormName<T>()));
}
// Names of the loaded windows, in the order they were loaded.
QStringList LoadedForms();

// Unloads the window (QueryUnload, then Unload, then it is hidden and destroyed). False when the window
// refused; true when it is gone or was not loaded.
bool UnloadForm(const QString& name);
bool UnloadForm(Form& form);

// Destroys every window without asking: at the end of the program and between tests.
void DestroyAllForms();

// Internal: the registry's side of Form.
class Registry {
public:
    static void ActivateNow(Form& form);    // Show() made it the active window
    static bool IsActive(const Form& form); // the window activated last
    static void Hidden(Form& form);
    static bool CloseRequested(Form& form); // false: keep the window
    static void Destroyed(Form& form);
    static bool BecomeActive(Form& form); // marks it the active window; whether its Activate is due
    static void Name(Form& form, const QString& name);
};

} // namespace forms
