// Tests of the annexes calculations.
