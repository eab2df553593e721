#pragma once
// The two lookup lists of the borrower card: the borrower categories and the phone notes, each an editable
// one-column grid on its table of the contacts database.

#include "platform/forms/Form.h"

namespace forms {
class DataControl;
class DBGrid;
} // namespace forms

class AgCategorias : public forms::Form {
    Q_OBJECT
public:
    AgCategorias();

    void Load() override;
    void Unload(bool& cancel) override;

    forms::DataControl* DtaCat = nullptr;
    forms::DataControl* DtaObs = nullptr;
    forms::DBGrid* DBGrid1 = nullptr;
    forms::DBGrid* DBGrid2 = nullptr;
};
