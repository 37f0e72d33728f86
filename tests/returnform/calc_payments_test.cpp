// Tests of the payments calculations.
