object DataModule1: TDataModule1
  OldCreateOrder = False
  Height = 150
  Width = 215
end
