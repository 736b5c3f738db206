#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/user/control_state.h"
#include "platform/user/dialog_template.h"
#include "platform/user/window.h"

namespace duvo::user {

// A dialog procedure answers whether it handled the message.
using DialogProcedure = std::function<bool(Dialog&, const Message&)>;

// A dialog made from a template: the live state of each of its controls, found by id, driven by its
// dialog procedure. Calls naming an id the dialog does not have change nothing and read as empty.
class Dialog final : public Window {
  public:
    Dialog(UserDriver& driver, Window* owner, const DialogTemplate& dialogTemplate,
           DialogProcedure procedure);

    const DialogTemplate& dialogTemplate() const { return template_; }
    std::string_view name() const { return template_.name; }
    Dialog* AsDialog() override { return this; }
    const Dialog* AsDialog() const override { return this; }

    const ControlState* Control(int id) const;
    const std::vector<ControlState>& controls() const { return controls_; }
    // The id of the default push button, or 0.
    int DefaultButton() const;

    // Text of any control. Reading takes at most maxLength characters, as the old fixed buffers did.
    void SetText(int id, std::string_view text);
    std::string Text(int id, std::size_t maxLength = std::string::npos) const;

    // Check boxes and radio buttons.
    void Check(int id, bool checked);
    bool Checked(int id) const;
    // Checks `id` and unchecks every other radio button from `first` to `last`.
    void CheckRadio(int first, int last, int id);

    void Enable(int id, bool enabled);
    bool Enabled(int id) const;
    void ShowControl(int id, bool visible);
    bool ControlVisible(int id) const;
    void MoveControl(int id, int x, int y, int width, int height);

    // List boxes and drop-down lists. AddItem keeps a sorted list sorted and returns the item's index.
    void ClearList(int id);
    int AddItem(int id, std::string_view item);
    int ItemCount(int id) const;
    std::string Item(int id, int index) const;
    // Selects an item; -1 or an index past the end leaves the list without selection.
    void Select(int id, int index);
    int Selection(int id) const;
    // The first item that starts with `prefix` (case-insensitive), or -1.
    int FindPrefix(int id, std::string_view prefix) const;

    // Scroll bars and progress bars.
    void SetRange(int id, int rangeMin, int rangeMax);
    void SetPosition(int id, int position);
    int Position(int id) const;

    void SetFocus(int id);
    int focus() const { return focus_; }

    // Modal dialogs end with a result.
    void End(int result);
    bool ended() const { return ended_; }
    bool modal() const { return modal_; }
    int result() const { return result_; }

    // Redraws the dialog at once, as an operation does after changing what it shows.
    void Repaint();

  protected:
    bool CallProcedure(const Message& message) override;
    void DefaultProcessing(const Message& message) override;

  private:
    friend class UserDriver;

    ControlState* Find(int id);
    void Changed(int id, ControlChange change);

    const DialogTemplate& template_;
    DialogProcedure procedure_;
    std::vector<ControlState> controls_;
    int focus_ = 0;
    bool modal_ = false;
    bool ended_ = false;
    int result_ = 0;
};

}  // namespace duvo::user
