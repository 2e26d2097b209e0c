#pragma once

// Modal results of the profile dialogs; the callers compare these numbers.
namespace tovek::DialogResult {

inline constexpr int Accept = 100;          // log in / keep the edited settings
inline constexpr int OtherProfile = 150;    // the profile chosen in cmbWebHard becomes current
inline constexpr int Cancel = 200;          // give up
inline constexpr int NewProfileCancel = 50; // TfrmNewWebHard closed without a new profile

} // namespace tovek::DialogResult
