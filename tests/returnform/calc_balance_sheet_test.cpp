// Tests of the balance_sheet calculations.
