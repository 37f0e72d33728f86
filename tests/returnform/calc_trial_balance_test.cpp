// Tests of the trial_balance calculations.
