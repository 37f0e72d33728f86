// Tests of the debt calculations.
