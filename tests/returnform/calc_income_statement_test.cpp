// Tests of the income_statement calculations.
