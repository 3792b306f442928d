#pragma once
// The filter dialog.

// Shows the filter dialog modally.
void ShowFilterDialog();
