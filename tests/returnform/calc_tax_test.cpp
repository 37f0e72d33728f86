// Tests of the tax calculations.
