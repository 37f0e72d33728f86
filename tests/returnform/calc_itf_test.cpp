// Tests of the itf calculations.
